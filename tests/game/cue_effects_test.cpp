/*
 * Puts each cue behaviour on a bare object, runs game time frame by frame and compares the angle,
 * scale, position or alpha with the value due at that moment. A test sets dt itself where the
 * length of a frame matters to what it measures. Counts from NamedTweens tell a motion that still
 * runs from one that has ended. The last test calls taskSparkle directly and moves the camera
 * between calls.
 */
#include <algorithm>

#include "game/rooms/common/CueEffects.h"
#include "game/rooms/common/Feedback.h"
#include "runtime/render/ParticleEffect.h"
#include "runtime/render/Sprite.h"
#include "runtime/tween/NamedTweens.h"
#include "tests/game/GameWorld.h"

using namespace tt;
using namespace game;
using gametest::expectNear;

namespace {

using CueTest = gametest::GameWorld;

TEST_F(CueTest, ButtonEffectRocksBetweenPlusAndMinusFiveInTwoNinthsOfASecond) {
    dt = 1.0f / 90;  // 2/9 s is 20 frames
    GameObject& ok = make("ok");
    ok.add<ButtonEffect>();
    run(2.0f / 9);
    EXPECT_NEAR(ok.localEulerAngles().z, -5, 1e-2f);
    run(2.0f / 9);
    EXPECT_NEAR(ok.localEulerAngles().z, 5, 1e-2f);
    // Half of the swing back from 5 to -5: 10 frames cover 5 of the 10 degrees.
    run(1.0f / 9);
    EXPECT_NEAR(ok.localEulerAngles().z, 0, 1e-2f);
}

TEST_F(CueTest, RotationSpinsOnceToTheWrappedTargetAndStops) {
    dt = 0.25f;
    GameObject& spinner = make("spinner");
    spinner.add<Rotation>();
    run(700);
    EXPECT_EQ(NamedTweens::count(spinner), 1);
    run(40);
    // The angle is not reduced by full turns: 40 turns make 14400 and the other 240 degrees stay
    // in the number. It is compared exactly because the ended tween must leave the target itself.
    EXPECT_EQ(spinner.localEulerAngles().z, -14640);
    EXPECT_EQ(NamedTweens::count(spinner), 0);
}

TEST_F(CueTest, LoopRotateRunsToMinus720AndStartsAgain) {
    GameObject& wheel = make("wheel");
    wheel.add<LoopRotate>();
    float lowest = 0;
    for (int i = 0; i < 60 * 20; ++i) {
        frame();
        // The wheel turns 45 degrees a second, so -720 is due after 16 s, and one frame turns
        // 0.75. If the restart skips the exact end, the lowest angle seen is still at most
        // -719.25.
        lowest = std::min(lowest, wheel.localEulerAngles().z);
        if (i + 1 == 60 * 8) {
            EXPECT_NEAR(wheel.localEulerAngles().z, -360, 0.05f);
        }
    }
    EXPECT_GE(lowest, -720.01f);
    EXPECT_LE(lowest, -719.2f);  // within a frame of the wrapped target, never past it
    EXPECT_NEAR(wheel.localEulerAngles().z, -180, 0.05f);  // 4 s into the second run
    EXPECT_EQ(NamedTweens::count(wheel), 1);
}

struct PulseCase {
    const char* name;
    const char* tag;
    float to;
};

// The pulse goes from the object's own x and y to its target in 0.5 s and back; z is kept.
TEST_F(CueTest, ScaleBtnEffectPulsesToItsTarget) {
    const PulseCase cases[] = {{"bowl", "Untagged", 0.6f},
                               {"shampoo", "ShelfItems", 0.6f},
                               {"next button", "Untagged", 0.6f},
                               {"needle", "Untagged", 1.1f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& o = make(c.name);
        o.tag = c.tag;
        // 0.8 lies between the two targets, so from one start the pulse has to shrink to 0.6 and
        // grow to 1.1.
        o.setLocalScale({0.8f, 0.8f, 3});
        o.add<ScaleBtnEffect>();
        run(0.5f);
        expectNear(o.localScale(), {c.to, c.to, 3});
        run(0.5f);
        expectNear(o.localScale(), {0.8f, 0.8f, 3});
        NamedTweens::stop(o);
        o.destroy();
    }
}

TEST_F(CueTest, RemovingThePulseBehaviourLeavesThePulseRunning) {
    GameObject& o = make("needle");
    ScaleBtnEffect& pulse = o.add<ScaleBtnEffect>();
    // The behaviour needs a frame to start its pulse; only then is there a tween that can outlive
    // it.
    frame();
    o.remove(pulse);
    run(0.5f);
    EXPECT_NEAR(o.localScale().x, 1.1f, 2e-3f);
    EXPECT_EQ(NamedTweens::count(o), 1);
}

TEST_F(CueTest, DownArrowEffectBobsDownToZeroDepthAndBack) {
    GameObject& arrow = make("arrow", {2, 1, -1});
    arrow.add<DownArrowEffect>();
    run(0.5f);
    expectNear(arrow.position(), {2, 0.8f, 0});
    run(0.5f);
    expectNear(arrow.position(), {2, 1, -1});
}

TEST_F(CueTest, ArrowEffectSqueezesToNinetyEightHundredthsInAFifthOfASecond) {
    GameObject& arrow = make("arrow");
    arrow.add<ArrowEffect>();
    run(0.2f);
    // The whole squeeze is only 0.02, hence the tight tolerance.
    expectNear(arrow.localScale(), {0.98f, 1, 1}, 1e-4f);
    run(0.2f);
    expectNear(arrow.localScale(), {1, 1, 1}, 1e-4f);
}

// Frames longer than any wait the blink can draw (0 to 1 s) make every wait, a zero one included,
// last exactly one frame: the sprite must switch on every frame.
TEST_F(CueTest, BlinkEffectWaitShorterThanAFrameLastsOneFrame) {
    dt = 1.5f;
    GameObject& star = make("star");
    Sprite& sprite = star.add<Sprite>();
    BlinkEffect& blink = star.add<BlinkEffect>();
    frame();
    float alpha = sprite.color.a;
    EXPECT_EQ(alpha, 0);
    for (int i = 0; i < 12; ++i) {
        frame();
        // Alpha is either 0 or 1, so 1 - alpha is the other state: 1 in the first pass, 0 in the
        // second.
        EXPECT_EQ(sprite.color.a, 1 - alpha) << "frame " << i;
        alpha = sprite.color.a;
        EXPECT_GE(blink.time, 0);
        EXPECT_LE(blink.time, 1);
    }
}

TEST_F(CueTest, BlinkEffectStopsWhenItsObjectIsDeactivated) {
    dt = 1.5f;
    GameObject& star = make("star");
    Sprite& sprite = star.add<Sprite>();
    star.add<BlinkEffect>();
    frame();
    star.setActive(false);
    float alpha = sprite.color.a;
    frame();
    frame();
    EXPECT_EQ(sprite.color.a, alpha);
}

TEST_F(CueTest, EyeLensSettlesOneTenthTowardsAPointerFarAway) {
    GameObject& lens = make("lens", {1, 0.5f, 0});
    lens.add<Eye>();
    frame();
    // The pointer is 7.8 to the right, yet the lens moves only 0.1: the shift is a fixed length,
    // not a tenth of the distance, which would be 0.78.
    Input::get().mouseMove(screen({8.8f, 0.5f, 0}));
    run(0.2f);
    expectNear(lens.localPosition(), {1.1f, 0.5f, 0});
}

}  // namespace

// The praise sparkle bursts at the object just finished, moved inside the part of the view that shows
// a burst well; without an object it keeps its own spot, moved the same way.
TEST_F(CueTest, ThePraiseSparkleBurstsAtTheFinishedObjectInsideTheView) {
    GameObject& sparkle = make("task", {0, 0, -1});
    ParticleEffect& burst = sparkle.add<ParticleEffect>();
    burst.rate = 0;
    burst.bursts = {{0, 4}};
    GameObject& shelf = make("shelf");
    const struct {
        const char* what;
        // The burst is held within 0.7 of the half view around the camera. At size 5 and aspect
        // 1.7708 that is 6.198 by 3.5; at size 1 with the camera at x 6, the left limit is 6 -
        // 1.240 = 4.760.
        float cameraX, size;
        Vec3 at;  // where the finished object stands
        bool withObject;
        Vec3 expected;
    } cases[] = {
        {"an object in the room", 0, 5, {1.5f, -0.5f, 0}, true, {1.5f, -0.5f, -1}},
        {"an object in the corner", 0, 5, {8.5f, 4.8f, 0}, true, {6.198f, 3.5f, -1}},
        {"a close-up beside the object", 6, 1, {0, 0, 0}, true, {4.760f, 0, -1}},
        {"no object: the sparkle's own spot", 0, 5, {0, 0, 0}, false, {0, 0, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        camera->gameObject().setPosition({c.cameraX, 0, -10});
        camera->orthographicSize = c.size;
        // The call moves the sparkle, and the case without an object starts from this spot;
        // without the reset it would start where the close-up left it.
        sparkle.setPosition({0, 0, -1});
        shelf.setPosition(c.at);
        // Ends the previous case's burst, so that the check below sees the one this call started.
        burst.stop();
        feedback::taskSparkle(c.withObject ? &shelf : nullptr);
        expectNear(sparkle.position(), c.expected);
        EXPECT_TRUE(burst.isEmitting() || burst.isPlaying());
    }
}
