/*
 * Drives a pressed finger across hand-made kitchen scenes and checks what each KitchenDrag tool
 * leaves behind: faded dirt, running sounds, placed or returned items and clamped positions. The
 * tests create sprites under fixed names, let a frame pass, press the tool where it stands and
 * then move it. Rubbing progress is counted in frames of movement, so wiggling between two points
 * gives an exact amount of work. The counter in the GameManager singleton tells which fridge stain
 * is current, so the tests set it before they rub.
 */
#include "tests/kitchen/KitchenWorld.h"

#include "runtime/audio/AudioSource.h"
#include "runtime/render/ParticleEffect.h"

using namespace tt;
using game::GameManager;
using game::KitchenDrag;

namespace {

// A missing object or a missing AudioSource reads as not playing, so the tests can ask about a
// sound by name without checking for null.
bool playing(const std::string& sound) {
    GameObject* holder = engine().find(sound);
    AudioSource* source = holder ? holder->get<AudioSource>() : nullptr;
    return source && source->isPlaying();
}

// The fridge sponge over stain n (foam on spray spot n), the next stain beside it.
struct StainWorld : KitchenWorld {
    GameObject* stain = nullptr;
    GameObject* foam = nullptr;
    void makeStain(int n) {
        // The counter has to name this stain before the rubbing starts; it moves to n + 1 when the
        // stain is gone.
        GameManager::Instance().fridgeDirtCout = n;
        stain = &sprite("fridgedrt" + std::to_string(n), {0, 0, 0});
        // The marker must be the first child, because the tests read it as child(0). It starts
        // visible here and clear on the next stain, so the tests can see it change over.
        sprite("marker", {0, 0.6f, 0}, "test/small", stain);
        GameObject& next = sprite("fridgedrt" + std::to_string(n + 1), {3, 0, 0});
        setAlpha(sprite("marker", {3, 0.6f, 0}, "test/small", &next), 0);
        GameObject& spot = scene->create("spotpos" + std::to_string(n));
        foam = &sprite("foam", {0, 0, 0}, "test/unit", &spot);
        tool("spunch", {-1, -1, 0});
        sound("rubbing", true);
        // A frame passes so that the sponge's behaviour has started before a test presses it.
        frames(1);
    }
};

struct StainCase {
    int stain;
    // Whether the foam on the matching spray spot clears together with the stain; for stain 6 it
    // stays opaque.
    bool foamFades;
};

struct StainFoam : StainWorld, ::testing::WithParamInterface<StainCase> {};

TEST_P(StainFoam, FadesInTenCountedFramesAndGoesOnTheEleventh) {
    makeStain(GetParam().stain);
    press({-1, -1, 0});
    moveTo({0, 0, 0});  // takes the gate's first position: not counted
    wiggle({0.1f, 0, 0}, {-0.1f, 0, 0}, 20);  // every second frame counts: 10
    // Ten counted frames take the alpha from 1 to zero or a rounding error below it, which is why
    // the window reaches slightly under zero. Clearing the stain does not yet advance the counter;
    // that takes one more counted frame.
    EXPECT_LE(alpha(*stain), 0);
    EXPECT_GT(alpha(*stain), -0.01f);
    EXPECT_EQ(GameManager::Instance().fridgeDirtCout, GetParam().stain);
    EXPECT_FLOAT_EQ(alpha(*stain->child(0)), 1);
    EXPECT_NEAR(alpha(*foam), GetParam().foamFades ? 0 : 1, 1e-4);

    // Of the 20 frames before, the 1st, 3rd and so on up to the 19th counted, so this 21st frame
    // counts again.
    wiggle({0.1f, 0, 0}, {-0.1f, 0, 0}, 1);  // the 11th
    EXPECT_EQ(GameManager::Instance().fridgeDirtCout, GetParam().stain + 1);
    EXPECT_FLOAT_EQ(alpha(*stain->child(0)), 0);
    EXPECT_FLOAT_EQ(alpha(*e.find("fridgedrt" + std::to_string(GetParam().stain + 1))->child(0)), 1);
}

INSTANTIATE_TEST_SUITE_P(Kitchen, StainFoam,
                         ::testing::Values(StainCase{1, true}, StainCase{5, true}, StainCase{6, false}));

// Contact alone is not enough: only a moving finger is counted, so thirty still frames leave the
// alpha at 1.
TEST_F(StainWorld, HoldingStillNeverRubs) {
    makeStain(1);
    press({-1, -1, 0});
    moveTo({0, 0, 0});
    frames(30);
    EXPECT_FLOAT_EQ(alpha(*stain), 1);
}

// The sponge stays pressed throughout, so it is leaving the stain that silences the sound, not
// letting go.
TEST_F(StainWorld, RubbingStopsWhenTheSpongeLeavesTheStain) {
    makeStain(1);
    press({-1, -1, 0});
    moveTo({0, 0, 0});
    wiggle({0.1f, 0, 0}, {-0.1f, 0, 0}, 4);
    EXPECT_TRUE(playing("rubbing"));
    wiggle({1.6f, 0, 0}, {1.7f, 0, 0}, 2);  // still in the fridge area, off the stain
    EXPECT_FALSE(playing("rubbing"));
}

TEST_F(KitchenWorld, ScrubGoesOnOffTheDishUntilTheRelease) {
    GameManager::Instance().spongeCleaning = 1;
    GameObject& dish = sprite("diswash1", {2, -1.5f, 0});
    // The order of the children matters: stain is child 0, soap child 1 and arrow child 2, and the
    // soap is read by index below.
    sprite("stain", {2, -1.5f, 0}, "test/unit", &dish);
    setAlpha(sprite("soap", {2, -1.5f, 0}, "test/unit", &dish), 0);
    sprite("arrow", {2, -0.9f, 0}, "test/small", &dish);
    tool("sponge", {0, -2.5f, 0});
    sound("scrub", true);
    frames(1);
    press({0, -2.5f, 0});
    moveTo({2, -1.5f, 0});
    wiggle({2.1f, -1.5f, 0}, {1.9f, -1.5f, 0}, 4);
    EXPECT_TRUE(playing("scrub"));
    EXPECT_NEAR(alpha(*dish.child(1)), 0.2f, 1e-4);
    // This is well off the dish, yet the sound goes on. The dish sponge differs here from the
    // fridge sponge, which falls silent as soon as it leaves its stain.
    wiggle({3.6f, -2.5f, 0}, {3.7f, -2.5f, 0}, 4);
    EXPECT_TRUE(playing("scrub"));
    release({3.7f, -2.5f, 0});
    EXPECT_FALSE(playing("scrub"));
}

TEST_F(KitchenWorld, FloorDirtGoesAfter112CountedFramesAndTheMopRetiresOnThe113th) {
    GameObject& dirt1 = sprite("dirt1", {0, -3, 0});
    GameObject& dirt2 = sprite("dirt2", {-3, -3, 0});
    sprite("dirt3", {3, -3, 0});
    sprite("arrowOnFloor", {0, -2, 0}, "test/small");
    GameObject& mob = tool("mob", {1, -3, 0}).gameObject();
    mob.createChild("bubbles").add<ParticleEffect>();
    sound("cleaning", true);
    frames(1);
    press({1, -3, 0});
    moveTo({0, -3, 0});
    // Every second frame counts, so 222 frames make 111 steps and must leave some dirt. The next
    // two frames add the 112th step, which must clear it. With equal steps, each lies between
    // 1/112 and 1/111: 0.009, for instance, would leave 0.001 after 111.
    wiggle({0.1f, -3, 0}, {-0.1f, -3, 0}, 2 * 111);
    EXPECT_GT(alpha(dirt1), 0);
    wiggle({0.1f, -3, 0}, {-0.1f, -3, 0}, 2);
    EXPECT_LE(alpha(dirt1), 0);
    // The mop never moves over dirt2, but the patches fade together.
    EXPECT_FLOAT_EQ(alpha(dirt2), alpha(dirt1));
    EXPECT_NE(mob.get<KitchenDrag>(), nullptr);
    // The mop keeps its drag on the frame that clears the dirt and loses it on the next counted
    // one, which also stops the sound.
    wiggle({0.1f, -3, 0}, {-0.1f, -3, 0}, 1);
    EXPECT_EQ(mob.get<KitchenDrag>(), nullptr);
    EXPECT_FALSE(playing("cleaning"));
}

// A fresh item is placed the moment it comes within 0.5 of its slot on both axes.
TEST_F(KitchenWorld, FreshItemIsPlacedDuringTheDragNearItsSlot) {
    GameObject& holder = scene->create("allItems");
    GameObject& milk = tool("milk", {-2, -2, 0}).gameObject();
    milk.tag = "Vegs";
    // The slot carries the item's name with an a added. It has no parent until the item is placed,
    // when it moves under allItems.
    GameObject& slot = sprite("milka", {2, 1, 0});
    setAlpha(slot, 0);
    frames(1);
    press({-2, -2, 0});
    EXPECT_FLOAT_EQ(alpha(slot), 0.5f);
    // The first point is 0.55 off on x only and the second 0.55 off on y only, so neither places
    // the item. At 0.45 off on both axes it is placed although the straight distance is about
    // 0.64: the limit is a square, not a circle.
    moveTo({2.55f, 1, 0});
    moveTo({2, 1.55f, 0});
    EXPECT_EQ(slot.parent(), nullptr);
    moveTo({2.45f, 1.45f, 0});
    EXPECT_EQ(slot.parent(), &holder);
    EXPECT_FLOAT_EQ(alpha(slot), 1);
    // The item itself does not become the placed one: it turns clear and loses its drag, while the
    // slot's own picture is shown in full.
    EXPECT_FLOAT_EQ(alpha(milk), 0);
    EXPECT_EQ(milk.get<KitchenDrag>(), nullptr);
}

// Letting go out of reach undoes the press: the item returns to its start and the half-visible
// hint in the slot is cleared.
TEST_F(KitchenWorld, FreshItemLetGoAwayFromItsSlotGoesBack) {
    scene->create("allItems");
    GameObject& milk = tool("milk", {-2, -2, 0}).gameObject();
    milk.tag = "Vegs";
    GameObject& slot = sprite("milka", {2, 1, 0});
    setAlpha(slot, 0);
    frames(1);
    press({-2, -2, 0});
    moveTo({0, 0, 0});
    release({0, 0, 0});
    EXPECT_NEAR(milk.position().x, -2, 1e-3);
    EXPECT_NEAR(milk.position().y, -2, 1e-3);
    EXPECT_FLOAT_EQ(alpha(slot), 0);
}

struct LineCase {
    const char* tool;
    Vec3 start;
    float minX, maxX, y;
};

struct ToolOnALine : KitchenWorld, ::testing::WithParamInterface<LineCase> {};

TEST_P(ToolOnALine, SlidesOnlyAlongItsLine) {
    const LineCase& c = GetParam();
    GameObject& item = tool(c.tool, c.start).gameObject();
    frames(1);
    press(c.start);
    // Both moves overshoot the ends and also leave the line by 1. The egg beater starts at 0.25,
    // so it is pulled to 3.25 and stops at 0.42, then to -2.75 and stops at 0.1, with y held at
    // 0.9.
    moveTo({c.start.x + 3, c.start.y + 1, 0});
    EXPECT_NEAR(item.position().x, c.maxX, 1e-4);
    EXPECT_NEAR(item.position().y, c.y, 1e-4);
    moveTo({c.start.x - 3, c.start.y - 1, 0});
    EXPECT_NEAR(item.position().x, c.minX, 1e-4);
    EXPECT_NEAR(item.position().y, c.y, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Kitchen, ToolOnALine,
                         ::testing::Values(LineCase{"egg beater", {0.25f, 0.9f, 0}, 0.1f, 0.42f, 0.9f},
                                           LineCase{"cooking spoon", {2.2f, 1.06f, 0}, 1.97f, 2.517f, 1.06f}));

}  // namespace
