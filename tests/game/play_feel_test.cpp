#include "game/rooms/common/CueEffects.h"
#include "game/rooms/common/DragFrame.h"
#include "game/rooms/common/Feedback.h"
#include "game/rooms/common/RoomHelpers.h"
#include "game/rooms/common/StepCues.h"
#include "game/rooms/common/Targets.h"
#include "game/ui/TapButton.h"
#include "runtime/render/FrameBuilder.h"
#include "runtime/render/ImageLibrary.h"
#include "runtime/render/ParticleEffect.h"
#include "runtime/render/Sprite.h"
#include "runtime/tween/NamedTweens.h"
#include "runtime/tween/Tween.h"
#include "tests/game/GameWorld.h"

using namespace tt;
using namespace game;
using gametest::expectNear;

namespace {

constinit Names rubberNames{"Rubber"};
const Sound rubLoop{rubberNames, "rubbing"};

// A rubbing tool: while it lies on its target, each counted frame works and plays its loop.
struct Rubber : DragFrame {
    Rubber() : DragFrame({.controllerName = "room", .pressVoices = 0}) {}
    int worked = 0;
    void itemDrag(bool counts) override {
        if (!counts || !reachesTarget(gameObject())) return;
        ++worked;
        workSound(rubLoop);
    }
};

// A room's shared cue objects and effects, a 2 x 1 target at the origin and a 1 x 1 tool beside it.
struct PlayFeelTest : gametest::GameWorld {
    GameObject* target = nullptr;
    GameObject* tool = nullptr;
    StepCues* cues = nullptr;

    PlayFeelTest() {
        ImageLibrary::instance().add("feel/unit", {.size = {1, 1}});
        ImageLibrary::instance().add("feel/wide", {.size = {2, 1}});
        ImageLibrary::instance().add("feel/square", {.size = {2, 2}});
        for (const char* cue : {"cuearrow", "cuehand"}) {
            GameObject& shown = make(cue).createChild("picture");
            shown.add<Sprite>().image = "feel/unit";
            setAlpha(&shown, 0);
        }
        make("stepsparkle").add<ParticleEffect>().bursts = {{0, 4}};
        sound("step", "common/step");
        sound("rubbing", "test/rubbing").loop = true;
        target = &picture("stain", {0, 0, 0}, "feel/wide");
        tool = &picture("cloth", {-4, 0, 0}, "feel/unit");
        tool->add<Tool>().target = target;
        cues = &make("room").add<StepCues>();
        frame();
    }
    GameObject& picture(const std::string& name, Vec3 at, const std::string& image) {
        GameObject& o = make(name, at);
        o.add<Sprite>().image = image;
        return o;
    }
    float arrowAlpha() { return alphaOf(e.find("cuearrow")->child(0)); }
    float handAlpha() { return alphaOf(e.find("cuehand")->child(0)); }
    Vec3 handAt() { return e.find("cuehand")->position(); }
    bool rubbing() { return e.find("rubbing")->get<AudioSource>()->isPlaying(); }
    // Rubs to and fro over the point for that many frames.
    void rub(Vec3 at, int frames) {
        for (int i = 0; i < frames; ++i) moveFinger(at + Vec3{++strokes % 2 ? 0.05f : -0.05f, 0, 0});
    }
    int strokes = 0;
};

struct ReachCase {
    const char* what;
    const char* toolImage;
    Vec3 toolAt;
    bool withEnd;  // a working end 0.9 below the tool's middle
    bool reaches;
};

// The target is 2 x 1 around the origin; what looks right to a child is taken.
TEST_F(PlayFeelTest, DropsAreTakenWhereTheyLookRight) {
    const ReachCase cases[] = {
        {"middle on middle", "feel/unit", {0, 0, 0}, false, true},
        {"middle on the picture's edge", "feel/unit", {1, 0.5f, 0}, false, true},
        {"less than half over the edge", "feel/unit", {1.05f, 0, 0}, false, false},
        {"a big tool half over a small target", "feel/square", {0, 0.9f, 0}, false, true},
        {"a big tool just under half over", "feel/square", {0, 1.1f, 0}, false, false},
        {"only the working end on it", "feel/unit", {0, 1.3f, 0}, true, true},
        {"the same tool without its end", "feel/unit", {0, 1.3f, 0}, false, false},
        {"a long tool's handle over it, its end beside", "feel/square", {0, -0.45f, 0}, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& t = picture("probe", c.toolAt, c.toolImage);
        if (c.withEnd) {
            GameObject& end = t.createChild("end");
            end.setLocalPosition({0, -0.9f, 0});
            t.add<Tool>().end = &end;
        }
        EXPECT_EQ(reaches(t, *target), c.reaches);
        t.setActive(false);
    }
}

// A target area is in the object's own units: it moves and scales with the object, and wins over its picture.
TEST_F(PlayFeelTest, ATargetAreaScalesWithItsObjectAndReplacesThePicture) {
    target->setLocalScale({2, 2, 1});
    TargetArea& area = target->add<TargetArea>();
    area.size = {1, 0.5f};
    area.center = {0.5f, 0};  // x 0..2, y -0.5..0.5 in the world
    tool->setPosition({1.8f, 0, 0});
    EXPECT_TRUE(reachesTarget(*tool));
    tool->setPosition({-0.8f, 0, 0});  // on the picture, off the area
    EXPECT_FALSE(reachesTarget(*tool));
}

TEST_F(PlayFeelTest, EveryCountedStepSoundsAndSparklesWhereItHappened) {
    target->setPosition({3, -2, 0});
    audio.takePlayed();
    feedback::step(*target);
    EXPECT_EQ(audio.takePlayed(), std::vector<std::string>{"common/step"});
    GameObject* sparkle = e.find("stepsparkle");
    expectNear(sparkle->position(), {3, -2, 0});
    EXPECT_TRUE(sparkle->get<ParticleEffect>()->isEmitting());
}

// Usable: it pulses until first pressed; then the arrow points at its target until it is done.
TEST_F(PlayFeelTest, AUsableToolPulsesUntilPressedAndItsArrowStaysUntilItIsDone) {
    cues->begin();
    makeDraggable<Rubber>(*tool);
    run(0.3f);
    EXPECT_EQ(NamedTweens::count(*tool), 1);
    EXPECT_FLOAT_EQ(arrowAlpha(), 0);
    press({-4, 0, 0});
    EXPECT_EQ(NamedTweens::count(*tool), 0);
    expectNear(tool->localScale(), {1, 1, 1});
    EXPECT_FLOAT_EQ(arrowAlpha(), 1);
    EXPECT_NEAR(e.find("cuearrow")->position().x, 0, 1e-4);
    release();
    run(1);
    EXPECT_FLOAT_EQ(arrowAlpha(), 1);  // let go on the way, the arrow still shows where
    GameObject& marker = target->createChild("marker");
    marker.add<Sprite>().image = "feel/unit";
    marker.add<DownArrowEffect>();
    frame();
    EXPECT_FLOAT_EQ(arrowAlpha(), 0);  // the room points at it itself
    setAlpha(&marker, 0);
    frame();
    EXPECT_FLOAT_EQ(arrowAlpha(), 1);
    retire(*tool);
    frame();
    EXPECT_FLOAT_EQ(arrowAlpha(), 0);
}

// A tool made usable while it still grows in pulses around the size it grows to.
TEST_F(PlayFeelTest, AToolGrowingInPulsesAroundItsFinalSize) {
    cues->begin();
    tool->setLocalScale({0, 0, 1});
    tweens::scale(*tool, {1, 1, 1}, 0.5f);
    makeDraggable<Rubber>(*tool);
    run(1);
    EXPECT_EQ(NamedTweens::count(*tool), 1);
    press({-4, 0, 0});
    expectNear(tool->localScale(), {1, 1, 1});
}

TEST_F(PlayFeelTest, AToolWithItsOwnPulseKeepsIt) {
    cues->begin();
    tool->add<ScaleBtnEffect>();
    makeDraggable<Rubber>(*tool);
    run(0.3f);
    EXPECT_EQ(NamedTweens::count(*tool), 1);
    press({-4, 0, 0});
    EXPECT_EQ(NamedTweens::count(*tool), 1);  // the room pauses or ends its own pulse itself
}

// After 6 s without progress the hand drags from the tool to the target, and again every 10 s.
TEST_F(PlayFeelTest, TheHandShowsTheGestureAfterSixIdleSecondsAndAgainEveryTen) {
    cues->begin();
    makeDraggable<Rubber>(*tool);
    run(5.9f);
    EXPECT_FLOAT_EQ(handAlpha(), 0);
    run(1.1f);
    EXPECT_GT(handAlpha(), 0);
    EXPECT_GT(handAt().x, -4);
    EXPECT_LT(handAt().x, 0);
    run(2);
    EXPECT_FLOAT_EQ(handAlpha(), 0);
    run(8);  // 16 s
    EXPECT_GT(handAlpha(), 0);
    feedback::step(*target);
    frame();
    EXPECT_FLOAT_EQ(handAlpha(), 0);
    run(5.5f);
    EXPECT_FLOAT_EQ(handAlpha(), 0);  // progress starts the wait again
}

// A resting window draws decorations at a slower pace; the gesture must not keep it at full pace.
TEST_F(PlayFeelTest, TheHandsGestureChangesOnlyDecorations) {
    cues->begin();
    makeDraggable<Rubber>(*tool);
    run(6.5f);
    const DrawList before = FrameBuilder::build(*camera, {200, 100});
    frame();
    const DrawList after = FrameBuilder::build(*camera, {200, 100});
    EXPECT_NE(before, after);
    EXPECT_TRUE(sameApartFromAmbient(before, after));
}

struct QuietCase {
    const char* what;
    bool begun;
    bool isDrag;
};

TEST_F(PlayFeelTest, NoCueBeforeThePlayBeginsNorWhileTheGameIsPaused) {
    const QuietCase cases[] = {{"during the intro", false, true}, {"with the settings open", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.begun) cues->begin();
        GameManager::Instance().isDrag = c.isDrag;
        makeDraggable<Rubber>(*tool);
        run(7);
        EXPECT_FLOAT_EQ(handAlpha(), 0);
        EXPECT_EQ(NamedTweens::count(*tool), c.begun ? 1 : 0);
        retire(*tool);
        NamedTweens::stop(*tool);
    }
}

// A tap step: the hand taps the object; once the room makes it untappable the step is over.
TEST_F(PlayFeelTest, ATapStepIsShownOnTheObjectUntilItIsTapped) {
    cues->begin();
    GameObject& can = picture("can", {4, 2, 0}, "feel/unit");
    can.add<BoxCollider>();
    can.add<TapButton>();
    cueTap(&can);
    run(6.5f);
    EXPECT_GT(handAlpha(), 0);
    EXPECT_NEAR(handAt().x, 4, 1e-3);
    setTappable(&can, false);
    frame();
    EXPECT_FLOAT_EQ(handAlpha(), 0);
    run(6.5f);
    EXPECT_FLOAT_EQ(handAlpha(), 0);  // nothing left to show

    GameObject& bell = picture("bell", {-4, 2, 0}, "feel/unit");
    bell.add<TapButton>();
    cueTap(&bell);
    bell.destroy();
    run(7);  // a cued object that goes is forgotten with it
    EXPECT_FLOAT_EQ(handAlpha(), 0);
}

// The loop plays while the tool works, through the frames the movement gate skips, and stops
// when the tool rests or is let go.
TEST_F(PlayFeelTest, AToolsLoopPlaysWhileItWorksAndStopsWhenItRestsOrIsLetGo) {
    Rubber& cloth = makeDraggable<Rubber>(*tool);
    frame();
    press({-4, 0, 0});
    moveFinger({0, 0, 0});
    bool steady = true;
    for (int i = 0; i < 20; ++i) {
        rub({0, 0, 0}, 1);
        if (i > 1) steady = steady && rubbing();
    }
    EXPECT_TRUE(steady);
    EXPECT_GT(cloth.worked, 5);
    run(0.4f);  // held still
    EXPECT_FALSE(rubbing());
    rub({0, 0, 0}, 4);
    EXPECT_TRUE(rubbing());
    release();
    EXPECT_FALSE(rubbing());
}

TEST_F(PlayFeelTest, ARubbingToolIsSeeThroughOverItsTargetOnly) {
    tool->get<Tool>()->seeThrough = 0.5f;
    makeDraggable<Rubber>(*tool);
    frame();
    press({-4, 0, 0});
    moveFinger({-3, 0, 0});
    EXPECT_FLOAT_EQ(alphaOf(tool), 1);
    moveFinger({0, 0, 0});
    EXPECT_FLOAT_EQ(alphaOf(tool), 0.5f);
    moveFinger({-3, 0, 0});
    EXPECT_FLOAT_EQ(alphaOf(tool), 1);
    moveFinger({0, 0, 0});
    release();
    EXPECT_FLOAT_EQ(alphaOf(tool), 1);
}

}  // namespace
