#include "game/rooms/garden/LawnMoverDrag.h"
#include "runtime/physics/Rigidbody.h"
#include "runtime/render/ParticleEffect.h"
#include "tests/garden/GardenWorld.h"

using namespace tt;
using game::LawnMoverDrag;

namespace {

// A mower of row 1 at (-3, -2) with its wheels, its cutting zone one unit in front and its clippings.
struct MowerWorld : GardenWorld {
    GameObject* mower = nullptr;
    Rigidbody* body = nullptr;
    GameObject* zone = nullptr;
    AudioSource* engineSound = nullptr;

    void SetUp() override {
        GardenWorld::SetUp();
        engineSound = &sound("lawnmower", true);
        mower = &sprite("grass trimmer1", {-3, -2, 0});
        sprite("wheel_back", {-3.3f, -2.4f, 0}, "test/small", mower);
        sprite("wheel_front", {-2.7f, -2.4f, 0}, "test/small", mower);
        zone = &sprite("anchor1", {-2, -2, 0}, "test/unit", mower);
        mower->createChild("clippings").add<ParticleEffect>();
        body = &mower->add<Rigidbody>();
        body->useGravity = false;
        mower->add<LawnMoverDrag>();
        frames(1);
    }
    GameObject& tuft(int n, Vec3 at) { return sprite("grass" + std::to_string(n), at, "test/small"); }
};

TEST_F(MowerWorld, NeverGoesLeftAndWaitsUntilTheFingerIsToItsRightAgain) {
    press({-3, -2, 0});
    moveTo({0, -2, 0});
    frames(5);
    float pushed = mower->position().x;
    EXPECT_GT(pushed, -3);
    EXPECT_FALSE(body->isKinematic);

    moveTo({-6, -2, 0});
    frames(20);
    EXPECT_TRUE(body->isKinematic);
    EXPECT_GE(mower->position().x, pushed);
    float waited = mower->position().x;
    frames(10);
    EXPECT_FLOAT_EQ(mower->position().x, waited);

    moveTo({3, -2, 0});
    frames(5);
    EXPECT_GT(mower->position().x, waited);
    EXPECT_NE(mower->child(0)->localEulerAngles().z, 0);  // the wheels turn
}

// Departure kept on purpose: the row holds the mower on its line whatever the finger does up or down.
TEST_F(MowerWorld, StaysOnItsRowWhenTheFingerWandersUp) {
    press({-3, -2, 0});
    moveTo({2, 1.5f, 0});
    frames(20);
    EXPECT_GT(mower->position().x, -3);
    EXPECT_FLOAT_EQ(mower->position().y, -2);
}

TEST_F(MowerWorld, ReleaseStopsItsSoundAndMotionAndLeavesItWhereItIs) {
    press({-3, -2, 0});
    EXPECT_TRUE(engineSound->isPlaying());
    moveTo({1, -2, 0});
    frames(5);
    release({1, -2, 0});
    Vec3 left = mower->position();
    frames(10);
    EXPECT_FALSE(engineSound->isPlaying());
    EXPECT_EQ(body->velocity.x, 0);
    EXPECT_FLOAT_EQ(mower->position().x, left.x);
    press(mower->position());
    EXPECT_TRUE(engineSound->isPlaying());
}

// Departure kept on purpose: let go while the settings panel is open, the mower stops all the same.
TEST_F(MowerWorld, LetGoWhileTheSettingsAreOpenItDoesNotRollOnByItself) {
    press({-3, -2, 0});
    moveTo({1, -2, 0});
    frames(3);
    gm().isDrag = false;
    release({1, -2, 0});
    gm().isDrag = true;
    Vec3 left = mower->position();
    frames(30);
    EXPECT_FLOAT_EQ(mower->position().x, left.x);
    EXPECT_FALSE(engineSound->isPlaying());
}

TEST_F(MowerWorld, CutsOneTuftAFrameAndOnlyTheCurrentRowsNextOne) {
    GameObject& first = tuft(1, {-2.1f, -2, 0});
    GameObject& second = tuft(2, {-1.9f, -2, 0});
    press({-3, -2, 0});  // still: the check runs on every drag frame, moving or not
    frames(1);
    EXPECT_EQ(alpha(first), 0);
    EXPECT_EQ(alpha(second), 1);
    EXPECT_EQ(gm().GrassCount, 2);
    frames(1);
    EXPECT_EQ(alpha(second), 0);
    EXPECT_EQ(gm().GrassCount, 3);

    // The next tuft lies in this zone, but the row is 2 now and its zone is elsewhere.
    GameObject& third = tuft(3, {-2, -2, 0});
    sprite("anchor2", {5, 3, 0});
    gm().MoverCount = 2;
    frames(3);
    EXPECT_EQ(alpha(third), 1);
    EXPECT_EQ(gm().GrassCount, 3);
}

TEST(RowEnds, AreTheTuftsThreeSixNineTwelveSixteenAndTwentyFour) {
    std::vector<int> ends;
    for (int tuft = 1; tuft <= 25; ++tuft)
        if (game::endsRow(tuft)) ends.push_back(tuft);
    EXPECT_EQ(ends, (std::vector<int>{3, 6, 9, 12, 16, 24}));
}

TEST_F(MowerWorld, TheRowsLastTuftHandsTheMowerBackAndBringsTheNext) {
    GameObject& next = scene->create("grass trimmer2");
    next.setActive(false);
    room->grassTrimmers = {&next};
    gm().GrassCount = 3;
    GameObject& last = tuft(3, {-2, -2, 0});
    press({-3, -2, 0});
    frames(1);
    EXPECT_EQ(alpha(last), 0);
    EXPECT_EQ(mower->get<LawnMoverDrag>(), nullptr);
    EXPECT_EQ(mower->get<BoxCollider>(), nullptr);
    EXPECT_TRUE(body->isKinematic);
    EXPECT_FALSE(engineSound->isPlaying());
    EXPECT_EQ(gm().GrassCount, 4);
    seconds(1.1f);  // the mower drives off to the right
    EXPECT_NEAR(mower->position().x, 9, 1e-3);
    EXPECT_EQ(gm().MoverCount, 2);
    EXPECT_TRUE(next.activeSelf());
}

}  // namespace
