/*
 * Checks named tweens against positions worked out by hand: a test starts one on an object, runs
 * the clock and compares where the object stands. A goal is reached in a given time, or at a speed
 * that is turned into a time from the distance. An object can carry these beside tweens from the
 * tweens namespace, and pausing, stopping or killing one kind leaves the other running.
 */
#include <gtest/gtest.h>

#include "runtime/tween/NamedTweens.h"
#include "runtime/tween/Tween.h"
#include "tests/tween/TweenWorld.h"

using namespace tt;
using tt::tweentest::expectNear;
using NamedTweens::LoopType::Loop;
using NamedTweens::LoopType::PingPong;

namespace {

using Named = tt::tweentest::TweenWorld;

struct WrapCase {
    float current, target, wrapped;
};

// A target more than 180 degrees from the current angle is moved one full turn closer, once and no
// more: 0 to 270 becomes -90, 350 to 10 becomes 370, and 0 to -1080 becomes -720. A difference of
// exactly 180 stays as it is.
TEST(NamedTweenWrap, TargetAnglesWrapAgainstTheCurrentOne) {
    const WrapCase cases[] = {
        {0, -1080, -720}, {5, -15000, -14640}, {0, 270, -90}, {5, -5, -5},
        {350, 10, 370},   {10, 200, -160},     {0, 180, 180}, {0, -180, -180},
    };
    for (const WrapCase& c : cases)
        EXPECT_EQ(NamedTweens::wrapAngle(c.current, c.target), c.wrapped) << c.current << " -> " << c.target;
}

TEST_F(Named, ButtonWobbleTakesTwoNinthsOfASecondEachWay) {
    dt = 1.0f / 90;  // 2/9 s is 20 frames
    GameObject& button = make("play");
    button.rotate({0, 0, 5});
    NamedTweens::rotateTo(button, {.z = -5.0f, .speed = 45.0f, .easeType = Ease::Linear, .loopType = PingPong});
    // From 5 to -5 is 10 degrees, which at 45 a second takes 2/9 s; half of that, 10 frames,
    // stands at 0.
    run(1.0f / 9);
    EXPECT_NEAR(button.localEulerAngles().z, 0, 1e-2f);
    run(1.0f / 9);
    EXPECT_NEAR(button.localEulerAngles().z, -5, 1e-2f);
    run(2.0f / 9);
    EXPECT_NEAR(button.localEulerAngles().z, 5, 1e-2f);
    run(2.0f / 9);
    EXPECT_NEAR(button.localEulerAngles().z, -5, 1e-2f);
}

TEST_F(Named, LoopRotateTurnsTwiceEverySixteenSeconds) {
    GameObject& wheel = make("wheel");
    // The goal wraps from -1080 to -720, so one run is 720 / 45 = 16 s. After 8 s it stands at
    // -360, after 12 s at -540.
    NamedTweens::rotateTo(wheel, {.z = -1080.0f, .speed = 45.0f, .easeType = Ease::Linear, .loopType = Loop});
    run(8);
    EXPECT_NEAR(wheel.localEulerAngles().z, -360, 0.05f);
    run(4);
    EXPECT_NEAR(wheel.localEulerAngles().z, -540, 0.05f);
    run(8);  // 20 s: 4 s into the second run, which starts again from 0
    EXPECT_NEAR(wheel.localEulerAngles().z, -180, 0.05f);
}

TEST_F(Named, OneOffSpinStopsAtTheWrappedTarget) {
    dt = 0.25f;
    GameObject& spinner = make("spinner");
    spinner.rotate({0, 0, 5});
    int done = 0;
    NamedTweens::rotateTo(spinner,
                          {.z = -15000.0f, .speed = 20.0f, .easeType = Ease::Linear, .onComplete = [&] { ++done; }});
    // From 5 to the wrapped -14640 is 14645 degrees, or 732.25 s at 20 a second. After 732 s the
    // tween is still alive with a quarter of a second to go.
    run(732);
    EXPECT_EQ(NamedTweens::count(spinner), 1);
    EXPECT_NEAR(spinner.localEulerAngles().z, 5 - 20 * 732, 0.5f);
    run(0.5f);
    // Exact, because the last step sets the goal itself and doesn't keep a sum of small steps.
    EXPECT_EQ(spinner.localEulerAngles().z, -14640);
    EXPECT_EQ(NamedTweens::count(spinner), 0);
    EXPECT_EQ(done, 1);
}

TEST_F(Named, PulseScalesXAndYAndKeepsZ) {
    GameObject& bowl = make("bowl");
    bowl.setLocalScale({0.8f, 0.8f, 0.37f});
    NamedTweens::scaleTo(bowl, {.x = 0.6f, .y = 0.6f, .time = 0.5f, .easeType = Ease::InOutSine, .loopType = PingPong});
    run(0.25f);
    // Half of the 0.5 s: the sine ease is symmetric, so the scale is midway between 0.8 and 0.6. z
    // was not given and must keep its value to the last bit.
    expectNear(bowl.localScale(), {0.7f, 0.7f, 0.37f});
    run(0.25f);
    expectNear(bowl.localScale(), {0.6f, 0.6f, 0.37f});
    run(0.5f);
    expectNear(bowl.localScale(), {0.8f, 0.8f, 0.37f});
    EXPECT_EQ(bowl.localScale().z, 0.37f);
}

TEST_F(Named, ArrowScaleBySpeedTakesTheDistanceOverTheSpeed) {
    GameObject& arrow = make("arrow");
    NamedTweens::scaleTo(arrow, {.x = 0.98f, .speed = 0.1f, .easeType = Ease::Linear, .loopType = PingPong});
    // The distance is 0.02, which at 0.1 a second takes 0.2 s; the next 0.1 s is half of the way
    // back.
    run(0.2f);
    expectNear(arrow.localScale(), {0.98f, 1, 1}, 1e-4f);
    run(0.1f);
    EXPECT_NEAR(arrow.localScale().x, 0.99f, 1e-4f);
    run(0.1f);
    expectNear(arrow.localScale(), {1, 1, 1}, 1e-4f);
}

TEST_F(Named, DownArrowBobsBetweenItsPlaceAndTheTarget) {
    GameObject& arrow = make("arrow", {2, 1, -1});
    // to gives all three coordinates, so z travels from -1 to 0 as well, unlike a call that sets
    // one axis.
    NamedTweens::moveTo(arrow, {.to = Vec3{2, 0.8f, 0}, .time = 0.5f, .easeType = Ease::OutSine, .loopType = PingPong});
    run(0.5f);
    expectNear(arrow.position(), {2, 0.8f, 0});
    run(0.5f);
    expectNear(arrow.position(), {2, 1, -1});
}

TEST_F(Named, MoveToWithOneCoordinateKeepsTheOthers) {
    GameObject& o = make("o", {1, 2, 3});
    NamedTweens::moveTo(o, {.x = 3.0f, .time = 1.0f});
    run(1.05f);
    EXPECT_EQ(o.position(), (Vec3{3, 2, 3}));
}

TEST_F(Named, LoopStartsAgainWhilePingPongComesBack) {
    GameObject& looped = make("looped");
    GameObject& bounced = make("bounced");
    NamedTweens::moveTo(looped, {.x = 1.0f, .time = 1.0f, .easeType = Ease::Linear, .loopType = Loop});
    NamedTweens::moveTo(bounced, {.x = 1.0f, .time = 1.0f, .easeType = Ease::Linear, .loopType = PingPong});
    run(1.25f);
    // At 1.25 s the loop is a quarter into its second run from 0, while the other has come a
    // quarter back from 1. At 2.25 s both are a quarter of the way out again.
    EXPECT_NEAR(looped.position().x, 0.25f, 1e-3f);
    EXPECT_NEAR(bounced.position().x, 0.75f, 1e-3f);
    run(1);
    EXPECT_NEAR(looped.position().x, 0.25f, 1e-3f);
    EXPECT_NEAR(bounced.position().x, 0.25f, 1e-3f);
}

TEST_F(Named, DistanceForASpeedIsMeasuredWhenTheDelayEnds) {
    GameObject& o = make("o");
    NamedTweens::moveTo(o, {.x = 10.0f, .speed = 1.0f, .delay = 0.5f, .easeType = Ease::Linear});
    run(0.25f);
    EXPECT_EQ(o.position().x, 0);
    // Moved while the delay still runs: 2 units are left, so the trip takes 2 s and stands at 9
    // after the first. Measured from the old place at 0, it would stand nowhere near 9 by then.
    o.setPosition({8, 0, 0});
    run(0.25f + 1);
    EXPECT_NEAR(o.position().x, 9, 1e-3f);
    run(1.05f);
    EXPECT_EQ(o.position().x, 10);
    EXPECT_EQ(NamedTweens::count(o), 0);
}

TEST_F(Named, PauseResumeAndStopLeaveMainTweensAlone) {
    GameObject& item = make("mobwash");
    NamedTweens::scaleTo(item, {.x = 0.6f, .y = 0.6f, .time = 1.0f, .easeType = Ease::Linear, .loopType = PingPong});
    tweens::moveX(item, 4, 2).ease(Ease::Linear);
    run(0.5f);
    NamedTweens::pause(item);
    run(0.5f);
    // Half of the way from 1 to 0.6 was done when the pause came, so the scale holds at 0.8 while
    // the x move goes on to 2. A further 0.25 s after resuming brings 0.7.
    EXPECT_NEAR(item.localScale().x, 0.8f, 1e-3f);
    EXPECT_NEAR(item.position().x, 2, 1e-3f);
    NamedTweens::resume(item);
    run(0.25f);
    EXPECT_NEAR(item.localScale().x, 0.7f, 1e-3f);

    tweens::kill(item);
    // kill ended the x move but left the named tween; stop, below, takes the named one and leaves
    // the new y move.
    EXPECT_EQ(NamedTweens::count(item), 1);
    tweens::moveY(item, 1, 1);
    NamedTweens::stop(item);
    EXPECT_EQ(NamedTweens::count(item), 0);
    EXPECT_TRUE(tweens::isTweening(item));
    // Stopping leaves the scale where it was, neither finished nor put back.
    float scaleX = item.localScale().x;
    run(1.05f);
    EXPECT_EQ(item.localScale().x, scaleX);
    EXPECT_EQ(item.position().y, 1);
}

TEST_F(Named, DestroyedObjectTakesItsTweensAlong) {
    GameObject& waste = make("waste1");
    NamedTweens::scaleTo(waste, {.x = 0.9f, .y = 0.9f, .time = 0.5f, .loopType = PingPong});
    run(0.1f);
    waste.destroy();
    // Steps the clock once the target is gone; a tween still in the list would write to a
    // destroyed object here.
    run(0.1f);
    GameObject& next = make("next");
    // Stopping an object that has no named tweens does nothing, and the tween started next still
    // runs to its end.
    NamedTweens::stop(next);
    NamedTweens::moveTo(next, {.y = 1.0f, .time = 0.2f});
    run(0.25f);
    EXPECT_EQ(next.position().y, 1);
}

}  // namespace

// What an endless loop of either facility moves is decoration that moves for ever; a tween that
// ends, a paused loop and a stopped one are not.
TEST_F(Named, EndlessLoopsOfBothFacilitiesMoveTheirTargetsForEver) {
    GameObject& pulsing = make("pulsing");
    NamedTweens::scaleTo(pulsing, {.x = 1.1f, .time = 0.5f, .loopType = PingPong});
    GameObject& spinning = make("spinning");
    tweens::rotateBy(spinning, {0, 0, 360}, 10).loops(-1, tt::LoopType::Incremental);
    GameObject& once = make("once");
    NamedTweens::moveTo(once, {.x = 2, .time = 0.5f});
    // Three rounds of 0.1 s come to an end, so a loop count by itself doesn't make a tween
    // endless; -1 above does.
    tweens::moveY(once, 1, 0.1f).loops(3);
    GameObject& paused = make("paused");
    NamedTweens::moveTo(paused, {.x = 2, .time = 0.5f, .loopType = Loop});
    NamedTweens::pause(paused);
    GameObject& stopped = make("stopped");
    NamedTweens::moveTo(stopped, {.x = 2, .time = 0.5f, .loopType = Loop});
    NamedTweens::stop(stopped);
    // Short enough that both tweens on once are still running, so its count of 0 comes from their
    // having an end and not from their being over.
    run(0.1f);
    const std::vector<int> counts{pulsing.endlessTweens, spinning.endlessTweens, once.endlessTweens,
                                  paused.endlessTweens, stopped.endlessTweens};
    EXPECT_EQ(counts, (std::vector<int>{1, 1, 0, 0, 0}));
}
