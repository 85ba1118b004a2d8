#include <cmath>

#include "game/rooms/common/Collector.h"
#include "runtime/render/Animator.h"
#include "runtime/tween/NamedTweens.h"
#include "tests/bedroom/BedroomWorld.h"

using namespace tt;
using game::BedroomDrag;
using game::GameManager;

namespace {

// How far an item's middle may lie from its slot's on each axis: the slot's picture (the test's
// small one), or the area the scene gives the new leg's slot.
struct SlotCase {
    const char* item;
    Vec2 reach;
    bool area;
};

struct PlacedNearItsSlot : BedroomWorld, ::testing::WithParamInterface<SlotCase> {
    GameObject* item = nullptr;
    GameObject* slot = nullptr;
    GameObject* holder = nullptr;
    void SetUp() override {
        BedroomWorld::SetUp();
        holder = &scene->create("_BedroomItems");
        const std::string name = GetParam().item;
        item = &sprite(name, {-2, -2, 0}, "test/small");
        if (name != "chairleg2") item->tag = "BedroomItems";
        item->add<BedroomDrag>();
        slot = &sprite(name + "a", {2, 1, 0}, "test/small");
        if (GetParam().area) slot->add<game::TargetArea>().size = GetParam().reach * 2;
        setAlpha(*slot, 0);
        frames(1);
    }
    bool placed() const { return item->get<BedroomDrag>() == nullptr; }
};

// Placed during the drag as soon as it sits over its slot; just off the slot's edge on either axis,
// with less than half of its picture over it, it is not.
TEST_P(PlacedNearItsSlot, OnlyOverItsSlot) {
    Vec2 r = GetParam().reach;
    press({-2, -2, 0});
    moveTo({2 + r.x + 0.01f, 1, 0});
    moveTo({2, 1 - r.y - 0.01f, 0});
    EXPECT_FALSE(placed());
    moveTo({2 + r.x - 0.01f, 1 - r.y + 0.01f, 0});
    EXPECT_TRUE(placed());
    EXPECT_EQ(item->get<BoxCollider>(), nullptr);
    seconds(0.75f);
    EXPECT_NEAR(alpha(*slot), 1, 1e-4);
    EXPECT_NEAR(alpha(*item), 0, 1e-4);
    EXPECT_NEAR(item->position().x, 2 + r.x - 0.01f, 1e-3);  // left where it was placed
}

TEST_P(PlacedNearItsSlot, LetGoAwayFromItsSlotGoesBackAndHidesTheSlot) {
    // The press brings up the slot's hint, so the clear slot at the end shows that the release hid
    // it again.
    press({-2, -2, 0});
    moveTo({0, 0, 0});
    release({0, 0, 0});
    seconds(0.4f);
    EXPECT_FALSE(placed());
    EXPECT_NEAR(item->position().x, -2, 1e-3);
    EXPECT_NEAR(item->position().y, -2, 1e-3);
    EXPECT_NEAR(alpha(*slot), 0, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Bedroom, PlacedNearItsSlot,
                         ::testing::Values(SlotCase{"item3", {0.2f, 0.2f}, false},
                                           SlotCase{"chairleg2", {0.365f, 0.725f}, true}));

TEST_F(BedroomWorld, ItemSlotMovesUnderTheHolderAndItemTwoWaitsForItemOne) {
    GameObject& holder = scene->create("_BedroomItems");
    GameObject& item1 = sleepingItem("item1", {-2, -2, 0});
    GameObject& item2 = sleepingItem("item2", {3, -2, 0});
    GameObject& slot1 = sprite("item1a", {-2, 1, 0}, "test/small");
    sprite("item2a", {3, 1, 0}, "test/small");
    // Wakes the first item alone; the second has to be woken by the first one's placing.
    game::makeDraggable<BedroomDrag>(item1);
    frames(1);
    // Plays a complete drag of item2 onto its own slot, which would place it if it were awake.
    press({3, -2, 0});
    moveTo({3, 1, 0});
    release({3, 1, 0});
    EXPECT_NEAR(item2.position().y, -2, 1e-3);  // not taken: item2 still sleeps
    EXPECT_FALSE(item2.get<BedroomDrag>()->enabled());

    press({-2, -2, 0});
    EXPECT_FLOAT_EQ(alpha(slot1), 0.5f);
    moveTo({-2, 1, 0});
    release({-2, 1, 0});
    EXPECT_EQ(slot1.parent(), &holder);
    // The behaviour, the collider and the pulse are all needed: one left off would make an item
    // that cannot be grabbed or does not draw the eye.
    EXPECT_TRUE(item2.get<BedroomDrag>()->enabled());
    EXPECT_TRUE(item2.get<BoxCollider>()->enabled());
    EXPECT_TRUE(item2.get<game::ScaleBtnEffect>()->enabled());
}

// Let go away from its target, a rubbing tool leaves that target's arrow up: it shows what is next.
// The duster and the roller lie on the floor, stand up in the hand and lie down again when let go.
struct LetGoCase {
    const char* tool;
    const char* target;
    float restAngle;
};

struct LetGoAway : BedroomWorld, ::testing::WithParamInterface<LetGoCase> {};

TEST_P(LetGoAway, LeavesTheArrowUpAndTheToolAsItLay) {
    const LetGoCase& c = GetParam();
    GameManager::Instance().fridgeDirtCout = 1;
    GameObject& arrow = *targetWithArrow(c.target, {0, 1, 0}).child(0);
    GameObject& item = tool(c.tool, {-3, -2.5f, 0});
    item.setEulerAngles({0, 0, c.restAngle});
    frames(1);
    press({-2.85f, -2.5f, 0});  // on the handle of a lying tool, just right of its working end
    EXPECT_FLOAT_EQ(alpha(arrow), 1);
    EXPECT_NEAR(item.eulerAngles().z, 0, 1e-3);
    // Standing up, it turns about the held spot: the working end swings up over the finger.
    const float turn = -c.restAngle * 3.14159265f / 180;
    EXPECT_NEAR(item.position().x, -2.85f - 0.15f * std::cos(turn), 1e-3);
    EXPECT_NEAR(item.position().y, -2.5f - 0.15f * std::sin(turn), 1e-3);
    moveTo({-2, -1, 0});
    release({-2, -1, 0});
    EXPECT_FLOAT_EQ(alpha(arrow), 1);
    EXPECT_NEAR(item.eulerAngles().z, c.restAngle, 1e-3);
    EXPECT_NEAR(item.position().x, -3, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Bedroom, LetGoAway,
                         ::testing::Values(LetGoCase{"spunch", "dirt1", 0}, LetGoCase{"duster", "web1", 80}));

// An item's shadow stays on the floor while it is lifted: hidden from the press, back when let go
// away from its slot, and gone for good once the item is placed.
TEST_F(BedroomWorld, AnItemsShadowHidesWhileItIsLiftedAndStaysHiddenOncePlaced) {
    scene->create("_BedroomItems");
    GameObject& item = sleepingItem("item3", {-2, -2, 0});
    GameObject& shadow = sprite("shadow", {-2, -2.4f, 0}, "test/small", &item);
    sprite("item3a", {2, 1, 0}, "test/small");
    game::makeDraggable<BedroomDrag>(item);
    frames(1);
    press({-2, -2, 0});
    EXPECT_FLOAT_EQ(alpha(shadow), 0);
    moveTo({0, 0, 0});
    release({0, 0, 0});
    EXPECT_FLOAT_EQ(alpha(shadow), 1);
    press({-2, -2, 0});
    moveTo({2, 1, 0});
    release({2, 1, 0});
    EXPECT_EQ(item.get<BedroomDrag>(), nullptr);
    EXPECT_FLOAT_EQ(alpha(shadow), 0);
}

// The sponge, the duster, the full shovel and the roller each over their target, held still.
struct StillCase {
    const char* tool;
    const char* target;
    Vec3 at;
};

struct HoldingStill : BedroomWorld, ::testing::WithParamInterface<StillCase> {};

TEST_P(HoldingStill, MakesNoProgress) {
    const StillCase& c = GetParam();
    GameManager::Instance().fridgeDirtCout = 1;
    room->ShovelCheck = false;
    GameObject& target = targetWithArrow(c.target, c.at);
    if (std::string(c.target) == "cement layer") setAlpha(target, 0);
    GameObject& item = aimedTool(c.tool, {c.at.x, c.at.y - 1.5f, 0}, target);
    sprite("cement", item.position(), "test/small", &item);
    float before = alpha(target);
    press(item.position());
    moveTo(c.at);
    frames(40);
    EXPECT_FLOAT_EQ(alpha(target), before);
    wiggle({c.at.x + 0.05f, c.at.y, 0}, {c.at.x - 0.05f, c.at.y, 0}, 4);
    EXPECT_NE(alpha(target), before);  // moving steadily does progress
}

INSTANTIATE_TEST_SUITE_P(Bedroom, HoldingStill,
                         ::testing::Values(StillCase{"spunch", "dirt1", {0, 0, 0}},
                                           StillCase{"duster", "web1", {0, 1, 0}},
                                           StillCase{"shovel", "cement layer", {3.2f, 1.6f, 0}},
                                           StillCase{"paintroller", "crack on wall", {3.2f, 1.6f, 0}}));

// A tool's loop plays the whole time it works, not every other frame, and stops when the tool rests
// for a moment or is let go.
struct LoopCase {
    const char* tool;
    const char* target;
    const char* loop;
};

struct WorkLoop : BedroomWorld, ::testing::WithParamInterface<LoopCase> {};

TEST_P(WorkLoop, PlaysWhileWorkingAndStopsAtRestAndOnLettingGo) {
    const LoopCase& c = GetParam();
    GameManager::Instance().fridgeDirtCout = 1;
    aimedTool(c.tool, {0, -1, 0}, targetWithArrow(c.target, {0, 1, 0}));
    auto& loop = sound(c.loop, true);
    frames(1);
    press({0, -1, 0});
    moveTo({0, 1, 0});
    for (int i = 0; i < 10; ++i) {
        moveTo({i % 2 ? 0.04f : -0.04f, 1, 0});
        EXPECT_TRUE(loop.isPlaying()) << "frame " << i;
    }
    frames(20);  // a third of a second at rest
    EXPECT_FALSE(loop.isPlaying());
    wiggle({0.04f, 1, 0}, {-0.04f, 1, 0}, 4);
    EXPECT_TRUE(loop.isPlaying());
    release({0, 1, 0});
    EXPECT_FALSE(loop.isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Bedroom, WorkLoop,
                         ::testing::Values(LoopCase{"spunch", "dirt1", "rubbing"}, LoopCase{"duster", "web1", "cleaning"},
                                           LoopCase{"paintroller", "crack on wall", "painting"}));

// The empty shovel over the dish: filled at once, even at rest; the relay then brings it back.
struct ShovelWorld : BedroomWorld {
    GameObject* shovel = nullptr;
    GameObject* dish = nullptr;
    void SetUp() override {
        BedroomWorld::SetUp();
        dish = &sprite("cementdish", {-3.2f, -3.11f, 0});
        dish->add<Animator>();
        setAlpha(sprite("indicator", {-3.2f, -2.5f, 0}, "test/small"), 1);
        shovel = &aimedTool("shovel", {-3, -3, 0}, *dish);
        sprite("cement", {-3, -3, 0}, "test/small", shovel);
        auto& scoop = shovel->add<Animator>();
        scoop.states.byName["bedRoomShovel"] = AnimationState{.length = 1, .tracks = {}, .events = {}};
        scoop.setEnabled(false);
        shovel->add<game::ShovelRepos>().ShovelReposAgain = room;
        frames(1);
    }
};

// The fill is judged by the area alone and needs no movement, unlike spreading. The shovel then
// loses its drag, so the player cannot pull it away while it is being moved and animated.
TEST_F(ShovelWorld, EmptyShovelIsFilledInTheDishAreaWithoutMoving) {
    press({-3, -3, 0});
    frames(1);
    EXPECT_EQ(shovel->get<BedroomDrag>(), nullptr);
    EXPECT_FALSE(room->ShovelCheck);
    EXPECT_FALSE(dish->get<Animator>()->enabled());
    EXPECT_EQ(shovel->get<Sprite>()->sortingOrder, 11);
    EXPECT_EQ(shovel->child(0)->get<Sprite>()->sortingOrder, 12);
    release({-3, -3, 0});
    seconds(0.75f);
    EXPECT_NEAR(shovel->position().x, -3, 1e-3);
    EXPECT_NEAR(shovel->position().y, -0.9f, 1e-3);
    EXPECT_NEAR(alpha(*e.find("indicator")), 0, 1e-4);
    EXPECT_TRUE(shovel->get<Animator>()->enabled());
    EXPECT_EQ(shovel->get<Animator>()->currentState(), "bedRoomShovel");
}

TEST_F(ShovelWorld, ShovelOutsideTheDishAreaStaysEmpty) {
    press({-3, -3, 0});
    release({-3, -3, 0});
    // The fixture's shovel starts inside the dish area, so the press above can fill it. The empty
    // state and the drag that a fill takes away are put back before the real check.
    room->ShovelCheck = true;
    shovel->add<BedroomDrag>();
    shovel->setPosition({-4.2f, -3, 0});  // just left of the area
    frames(1);
    press({-4.2f, -3, 0});
    frames(3);
    EXPECT_TRUE(room->ShovelCheck);
}

TEST_F(ShovelWorld, TheRelayBringsTheShovelBackOnceThroughReposShovel) {
    // send reports whether anything took the message. The relay answers here and then removes
    // itself, so the same message finds no receiver at the end.
    EXPECT_TRUE(shovel->send("ShovePos"));
    seconds(0.95f);
    EXPECT_NEAR(shovel->position().x, -1.55f, 1e-3);
    EXPECT_NEAR(shovel->position().y, -2.97f, 1e-3);
    EXPECT_NE(shovel->get<BedroomDrag>(), nullptr);
    EXPECT_EQ(shovel->get<game::ShovelRepos>(), nullptr);
    EXPECT_FALSE(shovel->send("ShovePos"));
}

// The shovel the controller has just made draggable, pressed in the very next frame: the press comes
// before the behaviour's start, and the empty shovel's cue must still be the dish's.
TEST_F(BedroomWorld, APressInTheFrameTheDragArrivesStillFindsTheController) {
    GameObject& dishCue = sprite("indicator", {-3.2f, -2.5f, 0}, "test/small");
    GameObject& crackCue = sprite("indicator2", {3.2f, 2.5f, 0}, "test/small");
    // Both cues start clear, so whichever one lights up shows what the shovel was taken to be.
    setAlpha(dishCue, 0);
    setAlpha(crackCue, 0);
    GameObject& shovel = sprite("shovel", {-3.84f, -1.9f, 0});
    frames(1);
    game::makeDraggable<BedroomDrag>(shovel);
    press({-3.84f, -1.9f, 0});
    seconds(0.55f);
    EXPECT_NEAR(alpha(dishCue), 1, 1e-3);
    EXPECT_NEAR(alpha(crackCue), 0, 1e-3);
}

// The full shovel over the crack: the cement layer is opaque after 112 counted frames, and the
// spreading ends on the 113th.
TEST_F(BedroomWorld, CementIsCompleteAfter112CountedFramesAndTheShovelRetiresOnThe113th) {
    room->ShovelCheck = false;
    GameObject& layer = sprite("cement layer", {3.2f, 1.6f, 0});
    setAlpha(layer, 0);
    GameObject& indicator2 = sprite("indicator2", {3.2f, 2.5f, 0}, "test/small");
    GameObject& shovel = aimedTool("shovel", {3.2f, 0, 0}, layer);
    GameObject& carried = sprite("cement", {3.2f, 0, 0}, "test/small", &shovel);
    frames(1);
    press({3.2f, 0, 0});
    moveTo({3.2f, 1.6f, 0});  // takes the gate's first position: not counted
    wiggle({3.25f, 1.6f, 0}, {3.15f, 1.6f, 0}, 2 * 111);
    EXPECT_LT(alpha(layer), 1);
    wiggle({3.25f, 1.6f, 0}, {3.15f, 1.6f, 0}, 2);
    EXPECT_GE(alpha(layer), 1);
    EXPECT_NEAR(alpha(carried), 1 - 112 * 0.007f, 1e-3);
    EXPECT_NE(shovel.get<BedroomDrag>(), nullptr);
    wiggle({3.25f, 1.6f, 0}, {3.15f, 1.6f, 0}, 1);
    EXPECT_EQ(shovel.get<BedroomDrag>(), nullptr);
    seconds(0.55f);
    EXPECT_NEAR(alpha(indicator2), 0, 1e-4);
}

struct PaintCase {
    float crackAlpha;
    int countedFrames;  // before the roller retires
};

struct Painting : BedroomWorld, ::testing::WithParamInterface<PaintCase> {};

TEST_P(Painting, FadesTheCementWithTheCrackAndRetiresTheRoller) {
    GameObject& crack = sprite("crack on wall", {3.2f, 1.6f, 0});
    setAlpha(crack, GetParam().crackAlpha);
    GameObject& layer = sprite("cement layer", {3.2f, 1.6f, 0});
    GameObject& roller = aimedTool("paintroller", {3.2f, 0, 0}, crack);
    auto& paintingSound = sound("painting", true);
    frames(1);
    press({3.2f, 0, 0});
    moveTo({3.2f, 1.6f, 0});
    wiggle({3.25f, 1.6f, 0}, {3.15f, 1.6f, 0}, 2 * (GetParam().countedFrames - 1));
    EXPECT_NE(roller.get<BedroomDrag>(), nullptr);
    EXPECT_LE(alpha(crack), 0);
    EXPECT_NEAR(alpha(layer), 1 - (GetParam().crackAlpha - alpha(crack)), 1e-4);
    wiggle({3.25f, 1.6f, 0}, {3.15f, 1.6f, 0}, 1);
    EXPECT_EQ(roller.get<BedroomDrag>(), nullptr);
    EXPECT_FALSE(paintingSound.isPlaying());
    EXPECT_FLOAT_EQ(alpha(layer), 0);  // no trace of cement is left on the painted wall
}

// A crack at alpha 1 is gone after 20 counted frames and finished on the 21st; one already clear
// finishes on the first.
INSTANTIATE_TEST_SUITE_P(Bedroom, Painting, ::testing::Values(PaintCase{1, 21}, PaintCase{0, 1}));

TEST_F(BedroomWorld, HammerOverTheLegIsPutInPlaceAndStartsHammering) {
    GameObject& spot = scene->create("hammerspot");
    spot.setPosition({-1.38f, -0.445f, 0});
    spot.add<game::TargetArea>().size = {1.12f, 1.35f};
    GameObject& hammer = aimedTool("hammer", {-2.8f, 0.58f, 0}, spot);
    hammer.add<Animator>().setEnabled(false);
    setAlpha(sprite("indicator5", {-1.55f, -0.4f, 0}, "test/small"), 0);
    auto& knocks = sound("hammering", true);
    frames(1);
    press({-2.8f, 0.58f, 0});
    EXPECT_FLOAT_EQ(alpha(*e.find("indicator5")), 1);
    moveTo({-1.9f, 0.2f, 0});  // just inside the leg area
    EXPECT_EQ(hammer.get<BedroomDrag>(), nullptr);
    EXPECT_NEAR(hammer.position().x, -1.67f, 1e-4);
    EXPECT_NEAR(hammer.position().y, -0.62f, 1e-4);
    EXPECT_FLOAT_EQ(alpha(*e.find("indicator5")), 0);
    EXPECT_TRUE(knocks.isPlaying());
    EXPECT_TRUE(hammer.get<Animator>()->enabled());
}

}  // namespace
