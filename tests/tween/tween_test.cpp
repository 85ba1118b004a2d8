/*
 * Checks the tweens namespace on moves, scales, rotations, jumps, colours and plain values,
 * together with the Tween handle its calls return. Options are chained onto the handle right after
 * the call, before a frame has run. Most tests step partway, compare with a value worked out by
 * hand, then step a little past the end and expect the exact target. The others follow the
 * lifetime of a tween: callbacks, kills, and the loss of its object, component or scene. Where no
 * ease is set the curve is OutQuad, which is at 0.75 halfway through.
 */
#include <gtest/gtest.h>

#include "runtime/render/Camera.h"
#include "runtime/render/Sprite.h"
#include "runtime/tween/Tween.h"
#include "tests/tween/TweenWorld.h"

using namespace tt;
using tt::tweentest::expectNear;

namespace {

// Stands in for an image with only the accessor pair that tweens::fill needs; the field is public
// so that a test can read it directly.
struct FakeImage : Component {
    float fillAmount = 0;
    float getFillAmount() const { return fillAmount; }
    void setFillAmount(float f) { fillAmount = f; }
};

using MainTweens = tt::tweentest::TweenWorld;

TEST_F(MainTweens, MoveUsesOutQuadByDefaultAndLandsExactlyOnTarget) {
    GameObject& o = make("dustbin");
    Vec3 target{3.73f, -4.6f, 0.1f};
    tweens::move(o, target, 1);
    run(0.5f);
    expectNear(o.position(), target * 0.75f);
    // Goes three frames past the full second, so that rounding in the summed time cannot leave the
    // tween one frame short. Other tests add a similar margin.
    run(0.55f);
    EXPECT_EQ(o.position(), target);
    EXPECT_FALSE(tweens::isTweening(o));
}

TEST_F(MainTweens, StartValuesAreReadWhenTheDelayEnds) {
    GameObject& o = make("popup");
    tweens::moveX(o, 10, 1).ease(Ease::Linear).delay(0.5f);
    run(0.25f);
    EXPECT_EQ(o.position().x, 0);
    // Moved during the delay, so the tween runs from 6 to 10 and is at 8 halfway. A start value
    // read at the call would have given 5.
    o.setPosition({6, 1, 0});
    run(0.25f + 0.5f);
    EXPECT_NEAR(o.position().x, 8, 1e-3f);
    EXPECT_EQ(o.position().y, 1);
}

TEST_F(MainTweens, SingleAxisMovesLeaveTheOtherAxesToOthers) {
    GameObject& cam = make("camera", {0, 0, -10});
    // Both tweens run on one object at once, so each may write its own axis only; writing a whole
    // position would undo the other's work.
    tweens::moveX(cam, 2.26f, 1);
    tweens::moveY(cam, -1, 0.5f);
    run(1.05f);
    EXPECT_EQ(cam.position(), (Vec3{2.26f, -1, -10}));
}

TEST_F(MainTweens, LocalMovesFollowTheParent) {
    GameObject& parent = make("parent", {10, 0, 0});
    GameObject& child = parent.createChild("digger");
    tweens::localMove(child, {-2.61f, 0.86f, 0}, 0.7f);
    run(0.75f);
    EXPECT_EQ(child.localPosition(), (Vec3{-2.61f, 0.86f, 0}));
    // The parent stands at x = 10, so the local -2.61 is 7.39 in the world.
    expectNear(child.position(), {7.39f, 0.86f, 0});
}

// Expected x after 1.25 s, after 2.25 s and once all three one-second loops are over.
struct LoopCase {
    LoopType type;
    float at1_25, at2_25, atEnd;
};

// In the second loop Yoyo runs backwards and is at 0.75 after 1.25 s; with three loops its last
// one runs forward and ends at 1. Incremental starts each loop where the last ended, so it reaches
// 3.
TEST_F(MainTweens, LoopTypesRepeatAsTheySay) {
    const LoopCase cases[] = {
        {LoopType::Restart, 0.25f, 0.25f, 1},
        {LoopType::Yoyo, 0.75f, 0.25f, 1},
        {LoopType::Incremental, 1.25f, 2.25f, 3},
    };
    for (const LoopCase& c : cases) {
        GameObject& o = make("looper");
        tweens::moveX(o, 1, 1).ease(Ease::Linear).loops(3, c.type);
        run(1.25f);
        EXPECT_NEAR(o.position().x, c.at1_25, 1e-3f) << static_cast<int>(c.type);
        run(1);
        EXPECT_NEAR(o.position().x, c.at2_25, 1e-3f) << static_cast<int>(c.type);
        run(1);
        EXPECT_NEAR(o.position().x, c.atEnd, 1e-5f) << static_cast<int>(c.type);
        EXPECT_FALSE(tweens::isTweening(o));
    }
}

TEST_F(MainTweens, CompletionRunsOnceAfterTheLastLoop) {
    GameObject& o = make("button");
    int done = 0, endless = 0;
    // Two Yoyo loops go there and back in 1 s, so the callback comes once, with the scale at its
    // starting value.
    tweens::scale(o, {0.8f, 0.8f, 0}, 0.5f).loops(2, LoopType::Yoyo).onComplete([&] { ++done; });
    // A count of -1 loops without end, so this callback must never run.
    tweens::moveY(o, 1, 0.1f).loops(-1).onComplete([&] { ++endless; });
    run(0.9f);
    EXPECT_EQ(done, 0);
    run(0.2f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(o.localScale(), (Vec3{1, 1, 1}));
    run(2);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(endless, 0);
    EXPECT_TRUE(tweens::isTweening(o));
}

TEST_F(MainTweens, CallbacksMayStartAndKillTweens) {
    GameObject& a = make("a");
    GameObject& b = make("b");
    std::vector<std::string> trace;
    Tween other = tweens::moveX(b, 5, 2);
    tweens::moveX(a, 1, 0.5f).onComplete([&] {
        trace.push_back("first");
        other.kill();
        tweens::moveY(a, 2, 0.5f).onComplete([&] {
            trace.push_back("second");
            // Completes the 5 s move on a from inside a callback. Its "third" must follow at once,
            // and the tween now completing must not report "second" again.
            tweens::kill(a, true);
        });
        tweens::moveX(a, 3, 5).onComplete([&] { trace.push_back("third"); });
    });
    run(0.55f);
    EXPECT_EQ(trace, std::vector<std::string>{"first"});
    EXPECT_FALSE(other.isActive());
    float bx = b.position().x;
    run(0.55f);
    EXPECT_EQ(trace, (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_EQ(a.position(), (Vec3{3, 2, 0}));
    EXPECT_EQ(b.position().x, bx);
    EXPECT_FALSE(tweens::isTweening(a));
}

TEST_F(MainTweens, TimeScaleZeroStopsScaledTweensButNotRealtimeOnes) {
    GameObject& scaled = make("scaled");
    GameObject& real = make("real");
    tweens::moveX(scaled, 1, 0.3f);
    tweens::moveX(real, 1, 0.3f).realtime(true);
    // The frames go on being stepped, but scaled time stands still. Only the tween set to realtime
    // moves.
    e.time().timeScale = 0;
    run(0.5f);
    EXPECT_EQ(scaled.position().x, 0);
    EXPECT_EQ(real.position().x, 1);
    e.time().timeScale = 1;
    run(0.35f);
    EXPECT_EQ(scaled.position().x, 1);
}

TEST_F(MainTweens, KillByTargetStopsOnlyThatObjectOptionallyCompleting) {
    GameObject& a = make("a");
    GameObject& b = make("b");
    int callbacks = 0;
    tweens::moveX(a, 4, 1).ease(Ease::Linear).onComplete([&] { ++callbacks; });
    tweens::scale(a, {2, 2, 2}, 1);
    tweens::moveX(b, 4, 1).onComplete([&] { ++callbacks; });
    run(0.5f);
    tweens::kill(a);
    EXPECT_FALSE(tweens::isTweening(a));
    EXPECT_TRUE(tweens::isTweening(b));
    float stoppedAt = a.position().x;
    run(1);
    EXPECT_EQ(a.position().x, stoppedAt);
    // The one callback is b's, which ended during the last second; a's tweens were killed without
    // completing.
    EXPECT_EQ(callbacks, 1);

    tweens::moveY(a, 7, 3).delay(1).onComplete([&] { ++callbacks; });
    // Completing also works while the delay is still running: the target is set and the callback
    // runs inside this call, with no frame stepped.
    tweens::kill(a, true);
    EXPECT_EQ(a.position().y, 7);
    EXPECT_EQ(callbacks, 2);
}

TEST_F(MainTweens, HandleBecomesInertWhenTheTweenEnds) {
    GameObject& o = make("o");
    int done = 0;
    Tween t = tweens::moveX(o, 1, 0.2f).onComplete([&] { ++done; });
    EXPECT_TRUE(t.isActive());
    run(0.25f);
    EXPECT_FALSE(t.isActive());
    // The tween has ended, so these settings reach nothing: no new loops start, and the replaced
    // callback would have added 10.
    t.ease(Ease::InBack).loops(3).onComplete([&] { done += 10; });
    t.kill(true);
    run(0.5f);
    EXPECT_EQ(done, 1);
    // A handle that never had a tween takes chained calls too and stays inactive.
    Tween empty;
    EXPECT_FALSE(empty.delay(1).isActive());
}

TEST_F(MainTweens, DestroyedTargetEndsItsTweensSilently) {
    GameObject& o = make("germ");
    Sprite& sprite = o.add<Sprite>();
    int done = 0;
    Tween move = tweens::move(o, {1, 1, 0}, 1).onComplete([&] { ++done; });
    tweens::fade(sprite, 0, 1).onComplete([&] { ++done; });
    run(0.2f);
    o.destroy();
    run(1.2f);
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(move.isActive());
    // Asking for completion after the object has gone must not run the callback either.
    move.kill(true);
    EXPECT_EQ(done, 0);
}

TEST_F(MainTweens, RemovedComponentEndsItsTweensButNotTheObjects) {
    GameObject& o = make("door");
    Sprite& sprite = o.add<Sprite>();
    Tween fade = tweens::color(sprite, {0, 0, 0, 0}, 1);
    tweens::moveX(o, 1, 1);
    run(0.2f);
    // The colour tween belongs to the sprite and ends with it, while the move belongs to the
    // object and runs on to 1.
    o.remove(sprite);
    run(1);
    EXPECT_FALSE(fade.isActive());
    EXPECT_EQ(o.position().x, 1);
}

TEST_F(MainTweens, SceneUnloadEndsTheScenesTweensAndUnlinkedValueTweens) {
    GameObject& kept = make("music");
    kept.dontDestroyOnLoad();
    GameObject& local = make("local");
    float v = 0, linked = 0;
    Tween a = tweens::moveX(local, 1, 1);
    // Belongs to no object, so it ends with the scene that was active; the next one is linked to
    // the kept object and outlives the change.
    Tween b = tweens::value([&] { return v; }, [&](float x) { v = x; }, 1, 1);
    Tween c = tweens::value(0, 1, 1, [&](float x) { linked = x; }).linkTo(kept);
    Tween d = tweens::moveX(kept, 1, 1);
    run(0.2f);
    e.scenes().setActive(std::make_unique<Scene>("next"));
    run(1);
    EXPECT_FALSE(a.isActive());
    EXPECT_FALSE(b.isActive());
    EXPECT_LT(v, 1);
    EXPECT_EQ(linked, 1);
    EXPECT_EQ(kept.position().x, 1);
}

TEST_F(MainTweens, JumpArcsAboveTheLineAndLandsExactly) {
    GameObject& one = make("eggforfry", {0, 0, 0});
    GameObject& two = make("clothes", {0, 0, 0});
    Vec3 target{-4.99f, -0.36f, 0};
    tweens::jump(one, target, 2, 1, 1).ease(Ease::Linear);
    tweens::jump(two, target, 1, 2, 1).ease(Ease::Linear);
    // The arguments after the target are height, number of jumps and duration. At a quarter of the
    // way the straight line is at -0.09. A single jump of height 2 is then at three quarters of
    // its height, while the first of two jumps is at its peak of 1.
    run(0.25f);
    EXPECT_NEAR(one.position().y, -0.09f + 2 * 0.75f, 1e-3f);
    EXPECT_NEAR(two.position().y, -0.09f + 1, 1e-3f);
    run(0.25f);
    expectNear(one.position(), {-2.495f, -0.18f + 2, 0});
    // Halfway, the second object touches the line between its two jumps, so only the line's -0.18
    // is left.
    EXPECT_NEAR(two.position().y, -0.18f, 1e-3f);
    run(0.55f);
    EXPECT_EQ(one.position(), target);
    EXPECT_EQ(two.position(), target);
}

TEST_F(MainTweens, JumpInPlaceHopsAndComesBack) {
    GameObject& slot = make("slot", {1.5f, -0.7f, 0});
    tweens::jump(slot, slot.position(), 1, 1, 0.5f).ease(Ease::Linear).delay(0.2f);
    run(0.45f);
    EXPECT_NEAR(slot.position().y, -0.7f + 1, 1e-3f);
    run(0.3f);
    EXPECT_EQ(slot.position(), (Vec3{1.5f, -0.7f, 0}));
}

TEST_F(MainTweens, RotateTakesTheShortestWayOrEveryDegree) {
    GameObject& shortWay = make("pan");
    GameObject& longWay = make("spinner");
    // By default the shorter way is taken, so 270 is reached through -90 and is at -45 halfway.
    // Beyond360 turns through the full angle, here 360 degrees a second.
    tweens::rotate(shortWay, {0, 0, 270}, 1).ease(Ease::Linear);
    tweens::rotate(longWay, {0, 0, -1080}, 3, RotateMode::Beyond360).ease(Ease::Linear);
    run(0.5f);
    EXPECT_NEAR(shortWay.localEulerAngles().z, -45, 1e-2f);
    run(1);
    EXPECT_NEAR(shortWay.eulerAngles().z, 270, 1e-3f);
    EXPECT_NEAR(longWay.localEulerAngles().z, -540, 1e-2f);
    run(1.55f);
    // The local angle keeps its full turns and is not reduced to 0.
    EXPECT_EQ(longWay.localEulerAngles().z, -1080);
}

TEST_F(MainTweens, TitlePieceTurnedAwaySwingsBackToFaceTheCamera) {
    GameObject& word = make("word");
    word.setLocalEulerAngles({0, 70, 0});
    // -1080 is three whole turns, the same direction as 0, so the shorter way from 70 passes 35
    // and ends at 0.
    tweens::rotate(word, {0, -1080, 0}, 1).ease(Ease::Linear);
    run(0.5f);
    EXPECT_NEAR(word.eulerAngles().y, 35, 1e-2f);
    run(0.55f);
    expectNear(word.eulerAngles(), {0, 0, 0});
}

TEST_F(MainTweens, IncrementalSpinKeepsAddingWhereTheLastEnded) {
    GameObject& ccw = make("RotateIndicator");
    GameObject& tap = make("tap handle");
    ccw.setLocalEulerAngles({0, 0, 30});
    // Each loop adds 1080 degrees in 10 s to where the last one ended. After 15 s that is 1620 on
    // top of the starting 30, and after 25 s it is 2700.
    tweens::rotateBy(ccw, {0, 0, 1080}, 10).ease(Ease::Linear).loops(-1, LoopType::Incremental);
    tweens::rotateBy(tap, {0, 0, -21}, 0.7f).ease(Ease::Linear);
    run(15);
    EXPECT_NEAR(ccw.localEulerAngles().z, 30 + 1620, 0.1f);
    EXPECT_EQ(tap.localEulerAngles().z, -21);
    run(10);
    EXPECT_NEAR(ccw.localEulerAngles().z, 30 + 2700, 0.1f);
    tweens::kill(ccw);
    float where = ccw.localEulerAngles().z;
    run(1);
    EXPECT_EQ(ccw.localEulerAngles().z, where);
}

TEST_F(MainTweens, FadeChangesAlphaOnlyAndColourTweensTheWholeColour) {
    GameObject& o = make("stain");
    GameObject& door = make("door1");
    Sprite& stain = o.add<Sprite>();
    Sprite& d = door.add<Sprite>();
    stain.color = {0.2f, 0.4f, 0.6f, 1};
    tweens::fade(stain, 0, 1).ease(Ease::Linear);
    tweens::color(d, {0, 0, 0, 0}, 0.2f).ease(Ease::Linear);
    run(0.1f);
    EXPECT_NEAR(d.color.r, 0.5f, 1e-3f);
    EXPECT_NEAR(d.color.a, 0.5f, 1e-3f);
    run(0.65f);
    EXPECT_NEAR(stain.color.a, 0.25f, 1e-3f);
    // Compared exactly, since a fade must not write the other channels at all.
    EXPECT_EQ(stain.color.r, 0.2f);
    EXPECT_EQ(d.color, (Color{0, 0, 0, 0}));
    run(0.3f);
    EXPECT_EQ(stain.color, (Color{0.2f, 0.4f, 0.6f, 0}));
}

TEST_F(MainTweens, FillAndOrthographicSizeOnAnyComponentWithThoseNames) {
    GameObject& bar = make("fillBar");
    GameObject& camObject = make("Main Camera", {0, 0, -10});
    FakeImage& image = bar.add<FakeImage>();
    Camera& cam = camObject.add<Camera>();
    cam.orthographicSize = 3.2f;
    int loaded = 0;
    tweens::fill(image, 1, 1).ease(Ease::Linear).onComplete([&] { ++loaded; });
    tweens::orthoSize(cam, 1.79f, 1);
    tweens::move(camObject, {0.77f, 1.39f, -10}, 1);
    run(0.5f);
    EXPECT_NEAR(image.fillAmount, 0.5f, 1e-3f);
    // The size follows OutQuad while the fill is linear, so halfway one is at 0.75 of its change
    // and the other at 0.5.
    EXPECT_NEAR(cam.orthographicSize, 3.2f + (1.79f - 3.2f) * 0.75f, 1e-3f);
    run(0.55f);
    EXPECT_EQ(image.fillAmount, 1);
    EXPECT_EQ(cam.orthographicSize, 1.79f);
    EXPECT_EQ(loaded, 1);
    tweens::kill(bar);
    tweens::fill(image, 0, 1);
    EXPECT_TRUE(tweens::isTweening(bar));
    // The tween was started on the component, yet killing by the object that owns it ends it too.
    tweens::kill(bar);
    EXPECT_FALSE(tweens::isTweening(bar));
}

TEST_F(MainTweens, SpeedBasedDurationComesFromTheDistanceAtTheStart) {
    GameObject& germ = make("germ");
    // With speedBased() the 2 is units a second, not seconds. From the origin the distance would
    // be 5 and the duration 2.5 s.
    tweens::localMove(germ, {3, 4, 0}, 2).speedBased().ease(Ease::Linear).delay(0.5f);
    run(0.25f);
    germ.setLocalPosition({0, 4, 0});  // 3 units from the target when it starts: 1.5 s
    run(0.25f + 0.75f);
    expectNear(germ.localPosition(), {1.5f, 4, 0});
    run(0.8f);
    EXPECT_EQ(germ.localPosition(), (Vec3{3, 4, 0}));
}

}  // namespace
