#include "tests/bathroom/BathroomWorld.h"

#include "game/rooms/common/CueEffects.h"
#include "game/rooms/common/Targets.h"

using namespace tt;
using game::BathroomDrag;

namespace {

struct PlaceCase {
    const char* tag;
    const char* holderName;
    float reach;  // half the slot's area, as the scene gives it
    // Applied to both axes at once, added to x and taken from y: 0.29 puts the part at (2.29,
    // 0.71) for a slot at (2, 1).
    float off;
    bool placed;
};

struct BathroomPlacing : BathroomWorld, ::testing::WithParamInterface<PlaceCase> {};

// A small item is placed once it lies over its slot's area (0.3 either way for shelf items, 0.4 for tap
// parts in the scene); a placed one goes during the drag, before any release.
TEST_P(BathroomPlacing, PlacesWithinTheItemsTolerance) {
    const PlaceCase& c = GetParam();
    GameObject& slot = sprite("parta", {2, 1, 0});
    slot.add<game::TargetArea>().size = {2 * c.reach, 2 * c.reach};
    setAlpha(slot, 0);
    GameObject& h = holder(c.holderName, 0);
    GameObject& part = tool("part", {-2, -1, 0}).gameObject();
    part.add<game::Tool>().target = &slot;
    part.tag = c.tag;
    sound("place");
    frames(1);
    press({-2, -1, 0});
    EXPECT_FLOAT_EQ(alpha(slot), 0.5f);
    moveTo({2 + c.off, 1 - c.off, 0});
    EXPECT_EQ(slot.parent() == &h, c.placed);
    EXPECT_EQ(part.get<BathroomDrag>() == nullptr, c.placed);
    release({2 + c.off, 1 - c.off, 0});
    if (c.placed) {
        EXPECT_NEAR(part.position().x, 2 + c.off, 1e-4);  // stays where it was placed
        seconds(0.8f);
        EXPECT_FLOAT_EQ(alpha(slot), 1);
        EXPECT_FLOAT_EQ(alpha(part), 0);
    } else {
        EXPECT_NEAR(part.position().x, -2, 1e-4);  // back where the press began
        EXPECT_FLOAT_EQ(alpha(slot), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Bathroom, BathroomPlacing,
    ::testing::Values(PlaceCase{"ShelfItems", "allItems", 0.3f, 0.29f, true},
                      PlaceCase{"ShelfItems", "allItems", 0.3f, 0.31f, false},
                      PlaceCase{"ShelfItems", "allItems", 0.3f, 0.35f, false},
                      PlaceCase{"SinkTap", "allTapParts", 0.4f, 0.35f, true},
                      PlaceCase{"SinkTap", "allTapParts", 0.4f, 0.41f, false}));

// A placed tap part's slot settles at half scale, and its dashed outline (its first child) goes.
TEST_F(BathroomWorld, APlacedTapPartSettlesAtHalfScaleAndLosesItsOutline) {
    GameObject& slot = sprite("parta", {2, 1, 0});
    slot.setLocalScale({0.6f, 0.6f, 1});
    GameObject& outline = sprite("outline", {2, 1, 0}, "test/unit", &slot);
    holder("allTapParts", 0);
    GameObject& part = tool("part", {-2, -1, 0}).gameObject();
    part.add<game::Tool>().target = &slot;
    part.tag = "SinkTap";
    frames(1);
    press({-2, -1, 0});
    EXPECT_EQ(part.get<Sprite>()->sortingOrder, 50);
    EXPECT_FLOAT_EQ(alpha(outline), 1);
    moveTo({2, 1, 0});
    seconds(0.75f);
    EXPECT_NEAR(slot.localScale().x, 0.5f, 1e-4);
    EXPECT_FLOAT_EQ(alpha(outline), 0);
}

// The spray's reach lies beyond the nozzle; its mist shows from the press to the release.
TEST_F(BathroomWorld, TheCleanerMistsWhileHeld) {
    GameObject& cleaner = tool("toiletcleaner", {0, 0, 0}).gameObject();
    ParticleEffect& mist = effect(cleaner.createChild("mist"));
    mist.looping = true;
    frames(1);
    press({0, 0, 0});
    EXPECT_TRUE(mist.isEmitting());
    moveTo({1, 1, 0});
    EXPECT_TRUE(mist.isEmitting());
    release({1, 1, 0});
    EXPECT_FALSE(mist.isEmitting());
}

struct RubCase {
    const char* toolName;
    const char* target;
    // The counter value at which the target is the one being worked on; it must still hold after
    // twenty counted frames.
    int counterAt;
    float startAlpha;
    float endAlpha;
};

struct Rubbing : BathroomWorld, ::testing::WithParamInterface<RubCase> {};

// Twenty counted frames take a target from one end to the other; the 21st finishes it.
TEST_P(Rubbing, FinishesOnTheTwentyFirstCountedFrame) {
    const RubCase& c = GetParam();
    GameObject& target = sprite(c.target, {2, 0, 0});
    setAlpha(target, c.startAlpha);
    sprite("arrow", {2, 0.6f, 0}, "test/small", &target);
    sprite("arrow_" + std::to_string(c.counterAt), {2, 0.6f, 0}, "test/small");
    sprite("arrowOnBasin", {2, 0.6f, 0}, "test/small");
    sound("rubbing", true);
    sound("glue", true);
    GameObject& item = tool(c.toolName, {1, -1, 0}).gameObject();
    item.add<game::Tool>().target = &target;
    frames(1);
    setCounter(c.counterAt);
    press({1, -1, 0});
    moveTo({2, 0, 0});                        // the gate takes its first position: not counted
    wiggle({2.1f, 0, 0}, {1.9f, 0, 0}, 40);  // every second frame counts: 20
    EXPECT_NEAR(alpha(target), c.endAlpha, 1e-4);
    EXPECT_EQ(counter(), c.counterAt);
    wiggle({2.1f, 0, 0}, {1.9f, 0, 0}, 2);
    bool handedOn = counter() != c.counterAt || item.get<BathroomDrag>() == nullptr;  // the glue gun retires itself
    EXPECT_TRUE(handedOn);
}

INSTANTIATE_TEST_SUITE_P(Bathroom, Rubbing,
                         ::testing::Values(RubCase{"duster", "waste1", 1, 1, 0}, RubCase{"mobwash", "dirt1", 1, 1, 0},
                                           RubCase{"handduster", "dirt3", 3, 1, 0},
                                           RubCase{"glugun", "crackfill", 1, 0, 1}));

struct DusterWorld : BathroomWorld {
    GameObject* stain = nullptr;
    GameObject* arrow = nullptr;
    tt::AudioSource* rubbing = nullptr;
    void SetUp() override {
        BathroomWorld::SetUp();
        stain = &sprite("waste1", {2, 0, 0});
        arrow = &sprite("arrow", {2, 0.6f, 0}, "test/small", stain);
        arrow->add<game::DownArrowEffect>().setEnabled(false);
        // The arrow is clear and its effect disabled before the press, so both checks after the
        // press show a real change.
        setAlpha(*arrow, 0);
        rubbing = &sound("rubbing", true);
        tool("duster", {1, -1, 0});
        frames(1);
        setCounter(1);
    }
};

TEST_F(DusterWorld, HoldingStillMakesNoProgress) {
    press({1, -1, 0});
    moveTo({2, 0, 0});
    // The tool rests on the stain, so position alone would allow rubbing; what is missing is
    // movement between frames.
    frames(30);
    EXPECT_FLOAT_EQ(alpha(*stain), 1);
}

TEST_F(DusterWorld, PressShowsTheArrowMovingOffStopsRubbingReleaseShowsItAgain) {
    press({1, -1, 0});
    EXPECT_FLOAT_EQ(alpha(*arrow), 1);
    EXPECT_TRUE(arrow->get<game::DownArrowEffect>()->enabled());
    moveTo({2, 0, 0});
    wiggle({2.1f, 0, 0}, {1.9f, 0, 0}, 4);
    EXPECT_TRUE(rubbing->isPlaying());
    wiggle({3.5f, 0, 0}, {3.3f, 0, 0}, 20);  // off the stain for a moment
    EXPECT_FALSE(rubbing->isPlaying());
    moveTo({2, 0, 0});
    wiggle({2.1f, 0, 0}, {1.9f, 0, 0}, 4);
    setAlpha(*arrow, 0);
    release({2, 0, 0});
    EXPECT_FALSE(rubbing->isPlaying());
    EXPECT_FLOAT_EQ(alpha(*arrow), 1);
}

// Rubbing beside the stain, with the duster's picture clear of it, neither wipes nor sounds.
TEST_F(DusterWorld, BesideTheStainNothingHappens) {
    press({1, -1, 0});
    moveTo({2, -0.8f, 0});
    wiggle({2.1f, -0.8f, 0}, {1.9f, -0.8f, 0}, 20);
    EXPECT_FLOAT_EQ(alpha(*stain), 1);
    EXPECT_FALSE(rubbing->isPlaying());
}

TEST_F(BathroomWorld, EveryPressOfTheMopSendsTheTubAway) {
    GameObject& tub = sprite("tub", {3.3f, -3.03f, 0});
    tool("mobwash", {0, -2, 0});
    frames(1);
    for (int i = 0; i < 2; ++i) {
        press({0, -2, 0});
        seconds(0.8f);
        EXPECT_NEAR(tub.position().x, 10, 1e-3);
        release({0, -2, 0});
        // Put back by hand so that the second press has a tub to send away again; a one-time
        // reaction would leave it at 3.3 and fail.
        tub.setPosition({3.3f, -3.03f, 0});
    }
}

}  // namespace
