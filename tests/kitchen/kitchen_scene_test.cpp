/*
 * Plays single steps of the kitchen room: the waste after the intro, the full dustbin, rinsing a
 * dish, cutting vegetables and serving the omelette. The tests build the named objects a step
 * works with, start it through a room call, a particle hit or a drag, and run time to just before
 * and just after the expected change. Progress such as dishUnderTapCount, fridgeDoorsCount and
 * WaterCollision::check is static and outlives a single room object, so fixtures set the values
 * their step starts from.
 */
#include "tests/kitchen/KitchenWorld.h"

#include "game/rooms/common/Targets.h"
#include "game/rooms/kitchen/FrigeItemsEffect.h"
#include "game/rooms/kitchen/WaterCollision.h"
#include "game/shell/GameManager.h"
#include "game/ui/TapButton.h"
#include "runtime/render/Animator.h"
#include "runtime/tween/NamedTweens.h"

using namespace tt;
using game::GameManager;
using game::KitchenDrag;
using game::KitchenScene;

namespace {

TEST_F(KitchenWorld, WasteBecomesDraggableTwoSecondsAfterTheIntroCloses) {
    room->GMOut = &scene->create("GMOut");
    room->LHOut = &scene->create("LHOut");
    sprite("dustbin", {12, -4.6f, 0});
    GameObject& waste = sprite("waste1", {-3, 1, 0});
    waste.tag = "KitchenWaste";
    // The collider, the drag and the effect all start switched off, so finding them on later
    // proves that the room did it.
    waste.add<BoxCollider>().setEnabled(false);
    waste.add<KitchenDrag>().setEnabled(false);
    waste.add<game::FrigeItemsEffect>().setEnabled(false);
    room->waste = {&waste};
    frames(1);
    room->okbtn();
    seconds(1);  // both panels out; without a backdrop the first link runs now
    // The two waits bracket the switch: 1 s for the panels and 2 s of delay make 3 s, checked at
    // 2.9 s and again at 3.1 s.
    seconds(1.9f);
    EXPECT_FALSE(waste.get<KitchenDrag>()->enabled());
    seconds(0.2f);
    EXPECT_TRUE(waste.get<KitchenDrag>()->enabled());
    EXPECT_TRUE(waste.get<BoxCollider>()->enabled());
    frames(1);
    EXPECT_EQ(NamedTweens::count(waste), 1);  // the pulse
}

// The bin holds its own two children; the poll fires on the frame the 21st waste arrives (23).
// The room finds the bin when it starts, as it does in its scene.
struct DustbinWorld : KitchenWorld {
    GameObject* binObject = nullptr;
    void beforeStart() override {
        binObject = &sprite("dustbin", {3.73f, -4.6f, 0});
        binObject->createChild("lid");
        binObject->createChild("shadow");
    }
};

TEST_F(DustbinWorld, DustbinPollFiresOnTheFrameItHolds23) {
    GameObject& bin = *binObject;
    auto& praise = sound("didit", true);
    for (int i = 0; i < 20; ++i) bin.createChild("waste");
    // The lid, the shadow and 20 pieces of waste make 22 children, one short, and the poll must
    // stay quiet for both frames.
    frames(2);
    EXPECT_FALSE(praise.isPlaying());
    bin.createChild("waste21");
    frames(1);
    EXPECT_TRUE(praise.isPlaying());
    // The praise sounds at once but the bin waits: it is still in place after 0.65 s and has moved
    // right by 1.15 s.
    seconds(0.65f);
    EXPECT_NEAR(bin.position().x, 3.73f, 1e-4);
    seconds(0.5f);
    EXPECT_GT(bin.position().x, 3.73f);
}

struct WaterWorld : KitchenWorld {
    game::WaterCollision* water = nullptr;
    GameObject* dish = nullptr;
    void SetUp() override {
        KitchenWorld::SetUp();
        water = &scene->create("water").add<game::WaterCollision>();
        dish = &sprite("diswash1", {0, 0, 0});
        // The order of creation matters, because the tests reach the parts by index: stain is
        // child 0, soap 1 and arrow 2.
        sprite("stain", {0, 0, 0}, "test/unit", dish);
        sprite("soap", {0, 0, 0}, "test/unit", dish);
        sprite("arrow", {0, 0.6f, 0}, "test/small", dish);
        dish->add<KitchenDrag>();
        KitchenScene::dishUnderTapCount = 1;
        frames(1);
    }
};

TEST_F(WaterWorld, EveryHitRenamesAllDishesEvenBetweenDishes) {
    // With check false a hit starts no rinsing, yet the name of the dish that was hit is still
    // stored. The stain keeps its alpha of 1 even after the time a fade would take.
    game::WaterCollision::check = false;
    GameObject& other = sprite("diswash3", {4, 0, 0});
    water->onParticleCollision(other);
    EXPECT_EQ(GameManager::Instance().allDishes, "diswash3");
    seconds(2.1f);
    EXPECT_FLOAT_EQ(alpha(*dish->child(0)), 1);  // rinsing stays closed
}

TEST_F(WaterWorld, HitFadesStainAndSoapTowardsTheSoapAlphaLessATenth) {
    // Stain and soap start at 1 and 0.8 but share one goal taken from the soap: 0.8 - 0.1 = 0.7.
    // Afterwards check is true again, so a further hit can start the next fade.
    setAlpha(*dish->child(1), 0.8f);
    water->onParticleCollision(*dish);
    seconds(2.1f);
    EXPECT_NEAR(alpha(*dish->child(0)), 0.7f, 1e-4);
    EXPECT_NEAR(alpha(*dish->child(1)), 0.7f, 1e-4);
    EXPECT_TRUE(game::WaterCollision::check);
}

TEST_F(WaterWorld, DishWithAClearStainIsCleanAtTheFirstHit) {
    setAlpha(*dish->child(0), 0);
    // This is where the finished dish travels, so it must exist before the hit. The drag and the
    // arrow go at once, while the count has moved on to 2 by the end of the trip.
    sprite("diswash1a", {-4, 1, 0});
    water->onParticleCollision(*dish);
    EXPECT_FALSE(game::WaterCollision::check);
    EXPECT_EQ(dish->get<KitchenDrag>(), nullptr);
    EXPECT_FLOAT_EQ(alpha(*dish->child(2)), 0);
    seconds(0.75f);
    EXPECT_NEAR(dish->position().x, -4, 1e-3);
    EXPECT_EQ(KitchenScene::dishUnderTapCount, 2);
}

// The cutting board: a knife, one vegetable of three slices and a second one waiting.
struct CuttingWorld : KitchenWorld {
    GameObject* knife = nullptr;
    void SetUp() override {
        KitchenWorld::SetUp();
        sprite("popup", {11, 0, 0});
        GameObject& board = sprite("cuttingboard", {0.07f, -0.7f, 0});
        scene->create("allIngs");
        for (int v = 0; v < 2; ++v) {
            GameObject& veg = board.createChild("veg" + std::to_string(v));
            for (int k = 0; k < 3; ++k) sprite("slice", {0.3f * k, -0.5f, 0}, "test/small", &veg);
            if (v == 1) veg.setActive(false);
            room->ings.push_back(&veg);
        }
        for (int k = 1; k <= 3; ++k) {
            // Each cut position has the x of its slice, 0, 0.3 and 0.6, and lies 0.2 above it.
            board.createChild("cutpos" + std::to_string(k)).setPosition({0.3f * (k - 1), -0.3f, 0});
            board.createChild("spreadpos" + std::to_string(k)).setPosition({0.4f * k, -1.5f, 0});
        }
        knife = &sprite("knifeparent", {2.04f, 0, 0}, "test/unit", &board);
        knife->add<Animator>().setEnabled(false);
        GameObject& cutSpot = board.createChild("cutspot");  // where the scene puts the knife's target
        cutSpot.setPosition({0.005f, -0.555f, 0});
        // Centred on the spot, this area reaches from about -0.99 to 1 in x and from -1.11 to 0 in
        // y, so the point (0, -0.5) used by cut lies inside.
        cutSpot.add<game::TargetArea>().size = {1.99f, 1.11f};
        knife->add<game::Tool>().target = &cutSpot;
        frames(1);
        // Set after the first frame, so the running room sees the count change; 0.8 s then covers
        // the pop-up and the knife getting ready.
        KitchenScene::fridgeDoorsCount = 2;  // poll D: the pop-up comes in, then the knife is ready
        seconds(0.8f);
    }
    // The grip point is read from the collider on each call, because its centre differs between a
    // fresh knife and one that has returned.
    void cut() {
        press(knife->get<BoxCollider>()->worldCenter());
        moveTo({0, -0.5f, 0});
        release({0, -0.5f, 0});
    }
    BoxCollider& box() { return *knife->get<BoxCollider>(); }
};

TEST_F(CuttingWorld, KnifeColliderIsFixedWhenReadyAndFitsTheSpriteAfterAReturn) {
    ASSERT_NE(knife->get<KitchenDrag>(), nullptr);
    // Half the width is 0.954958, so this box runs from -0.5 to about 1.41 and sticks out to the
    // right of the unit sprite.
    EXPECT_NEAR(box().center.x, 0.4549582f, 1e-6);
    EXPECT_NEAR(box().size().x, 1.909916f, 1e-6);
    EXPECT_NEAR(box().size().y, 0.3302009f, 1e-6);
    cut();
    // The drag is removed as soon as the cut starts, so the knife cannot be picked up again until
    // it is back.
    EXPECT_EQ(knife->get<KitchenDrag>(), nullptr);
    seconds(0.3f + 0.6f + 0.5f + 0.75f);
    ASSERT_NE(knife->get<KitchenDrag>(), nullptr);
    EXPECT_NEAR(knife->position().x, 2.04f, 1e-3);
    EXPECT_NEAR(box().center.x, 0, 1e-6);
    EXPECT_NEAR(box().size().x, 1, 1e-6);
    EXPECT_NEAR(box().size().y, 1, 1e-6);
}

TEST_F(CuttingWorld, AfterThreeSlicesTheNextVegetableComesAndTheColliderIsFixedAgain) {
    for (int k = 0; k < 3; ++k) {
        cut();
        // A little more than the 2.15 s that a cut and the knife's return take, so the next cut
        // finds it draggable.
        seconds(2.2f);
    }
    EXPECT_FALSE(room->ings[0]->activeSelf());
    EXPECT_EQ(room->ings[0]->parent(), e.find("allIngs"));
    EXPECT_TRUE(room->ings[1]->activeSelf());
    // The change of vegetable needs this extra time before the knife is ready, with its wide box
    // again and not the one fitted to the sprite.
    seconds(1.5f);
    ASSERT_NE(knife->get<KitchenDrag>(), nullptr);
    EXPECT_NEAR(box().center.x, 0.4549582f, 1e-6);
    EXPECT_NEAR(box().size().x, 1.909916f, 1e-6);
}

TEST_F(KitchenWorld, PanIsTappableOnlyOnceTheOmeletteIsServed) {
    GameObject& pan = sprite("pan", {1.4f, 0.95f, 0});
    pan.add<BoxCollider>();
    auto& button = pan.add<game::TapButton>();
    button.setEnabled(false);
    sprite("finaldish", {-0.6f, 0.8f, 0}).setLocalScale({0, 0, 1});
    sprite("fire", {1.4f, 0.6f, 0});
    sprite("arrowOnPan", {1.4f, 1.3f, 0}, "test/small");
    GameObject& spoon = sprite("cooking spoon", {2, 1.06f, 0});
    frames(1);
    room->OmpleteReady(spoon);
    // Checks at 1.45 s and 1.55 s place the switch between them, so the pan cannot be tapped
    // early.
    seconds(0.5f + 0.5f + 0.45f);
    EXPECT_FALSE(button.enabled());
    seconds(0.1f);
    EXPECT_TRUE(button.enabled());
    EXPECT_FLOAT_EQ(alpha(*e.find("arrowOnPan")), 1);
}

}  // namespace
