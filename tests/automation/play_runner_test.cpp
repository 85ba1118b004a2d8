/*
 * Runs short play scripts against a small scene built in code and checks the failure text, the
 * number of frames used and what the game saw of the pointer. The fixture parses a text, hands it
 * to a PlayRunner and lets a fake host step the engine. Behaviours in the scene record the
 * pointer, take presses or write log lines, which ties a command to its effect. Engine, log, step
 * count and samples carry over between runs inside one test, so later numbers build on earlier
 * ones. Derived fixtures add moving targets, pictures, particle effects or items for two fingers.
 * The last tests add seeded disturbances and expect the scripts to pass all the same.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "runtime/audio/AudioSource.h"
#include "runtime/automation/PlayRunner.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"
#include "runtime/input/Input.h"
#include "runtime/input/InputModule.h"
#include "runtime/input/PointerRouter.h"
#include "runtime/physics/Collider.h"
#include "runtime/render/Camera.h"
#include "runtime/render/ImageLibrary.h"
#include "runtime/render/ParticleEffect.h"
#include "runtime/render/RenderModule.h"
#include "runtime/render/Sprite.h"
#include "runtime/services/Application.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/UIImage.h"
#include "runtime/ui/UIText.h"
#include "tests/TestFolder.h"

using namespace tt;

namespace {

// Writes down, every frame, what the pointer looks like to the game.
struct Recorder : Behaviour {
    // One frame of the pointer in screen coordinates; tests pass the position through world()
    // before comparing it with places in the scene.
    struct Sample {
        bool down;
        Vec2 at;
    };
    std::vector<Sample> samples;
    void update() override { samples.push_back({Input::get().mouseButton(), Input::get().mousePosition()}); }
};

// Spaces its two lines far apart, at frames 5 and 30, so that the step count tells which line
// ended a wait.
struct Pinger : Behaviour {
    int frame = 0;
    void update() override {
        ++frame;
        if (frame == 5) Log::info("ping 1");
        if (frame == 30) Log::info("ping 2");
    }
};

// Logs an error line on frame 3 of its life.
struct Misser : Behaviour {
    int frame = 0;
    void update() override {
        if (++frame == 3) Log::error("Room looks up \"arrowOnTap\": no such object");
    }
};

// Counts the pointer events that routing delivers to its object, which shows whether a press
// really reached the game and not only the input state.
struct Grab : Behaviour {
    int downs = 0, drags = 0, ups = 0;
    bool takesPointer() const override { return true; }
    void onPointerDown() override { ++downs; }
    void onPointerDrag() override { ++drags; }
    void onPointerUp() override { ++ups; }
};

// Turns every frame the runner asks for into one engine step of fixed length and counts it. Tests
// read the count as script time: 0.5 s is 30 steps.
struct FakeHost : PlayHost {
    Engine& e;
    int steps = 0;
    std::vector<std::string> shots;
    explicit FakeHost(Engine& engine) : e(engine) {}
    void step() override {
        e.step(PlayRunner::kFrame);
        ++steps;
    }
    // Only the path is kept and no picture is written, so a test can check where a shot would go
    // without a renderer.
    bool screenshot(const std::string& path) override {
        shots.push_back(path);
        return true;
    }
    // A write failing in the background is only known, and logged, when the shots are finished.
    bool failsLater = false;
    std::filesystem::path ownShots;  // empty: the working folder, as any host
    std::filesystem::path shotsFolder() const override { return ownShots.empty() ? PlayHost::shotsFolder() : ownShots; }
    // The failure is logged as an error as well as returned, and the test looks for it as an
    // unexpected error line. The check for an empty list protects the call to back().
    bool finishScreenshots() override {
        if (failsLater && !shots.empty()) Log::error("screenshot " + shots.back() + " cannot be written: disk full");
        return !failsLater;
    }
    // Only "Other" can be loaded, which gives tests a failing name as well. The new scene is
    // empty, and the fixture's scene and recorder pointers still refer to the Room it replaces, so
    // don't use them for the new scene.
    bool loadScene(const std::string& name) override {
        if (name != "Other") return false;
        e.scenes().setActive(std::make_unique<Scene>(name));
        return true;
    }
    std::map<std::string, std::shared_ptr<const AlphaMask>> masks;  // pictures whose pixels it knows
    // Null means the pixels are unknown; the sight tests expect such a picture to cover with its
    // whole rectangle.
    std::shared_ptr<const AlphaMask> pictureAlpha(const std::string& id) override {
        auto it = masks.find(id);
        return it == masks.end() ? nullptr : it->second;
    }
};

struct PlayRunnerTest : ::testing::Test {
    Engine e;
    // Keeps a reference to the engine, so it is declared after it and destroyed before it.
    FakeHost host{e};
    Scene* scene = nullptr;
    Recorder* recorder = nullptr;

    void SetUp() override {
        // The log outlives a single test, and a line left by an earlier one could satisfy or upset
        // a log check here.
        Log::clear();
        installInput(e);
        // With a half height of 5 the half width is 5 x 1280 / 723, about 8.85. Changing this size
        // moves the edges that the off-screen and visibility tests count on.
        Camera::setScreenSize({1280, 723});
        auto s = std::make_unique<Scene>("Room");
        GameObject& cam = s->create("Main Camera");
        cam.tag = "MainCamera";
        cam.setPosition({0, 0, -10});
        cam.add<Camera>();  // sees x within ±8.85, y within ±5
        recorder = &s->create("recorder").add<Recorder>();
        // Taken before the move below, after which s is empty. The pointer doesn't own the scene.
        scene = s.get();
        e.scenes().setActive(std::move(s));
    }

    // Runs the script text; "" when every line held, else the failure line.
    std::string play(const std::string& text) {
        // Each call builds a new runner but goes on with the same engine, log and samples. A text
        // that doesn't parse comes back with "parse: " in front, so it can't be taken for a line
        // that ran and failed.
        ParseResult parsed = parsePlayScriptText(text, "t.play");
        if (auto* err = std::get_if<ParseError>(&parsed)) return "parse: " + err->describe();
        script = std::get<Script>(parsed);
        PlayRunner runner(script, host);
        return runner.run().value_or("");
    }
    // Goes through the main camera, so it needs an active scene that has one.
    Vec2 world(Vec2 screen) const {
        Vec3 w = Camera::main()->screenToWorld({screen.x, screen.y, 0});
        return {w.x, w.y};
    }
    // Always creates in the Room, whichever scene is active. Names may repeat, as with the three
    // bugs; the scene owns the result.
    GameObject& object(const std::string& name, Vec3 at = {}) {
        GameObject& o = scene->create(name);
        o.setPosition(at);
        return o;
    }
    Script script;
};

TEST_F(PlayRunnerTest, LogCursorMovesPastEachMatch) {
    object("pinger").add<Pinger>();
    Log::info("before the run");
    // The first line shows that the search begins with lines older than the run. The two waits
    // then use up "ping 1" and "ping 2" one after the other, so the fourth line finds nothing
    // left, although "ping 2" is in the log.
    EXPECT_EQ(play("expect log \"before the run\"\n"
                   "until log ping\n"
                   "until log ping\n"
                   "expect log \"ping 2\"\n"),
              "t.play:4: expected log \"ping 2\", got none");
    EXPECT_EQ(host.steps, 30);  // the first wait ended on "ping 1", the second on "ping 2"
}

TEST_F(PlayRunnerTest, SceneMovesTheLogCursorToTheEnd) {
    Log::info("old line");
    // Without the scene command the old line would still be found, as the test before this one
    // shows; loading a scene skips everything logged up to then.
    EXPECT_EQ(play("scene Other\nexpect scene Other\nexpect log \"old line\""),
              "t.play:3: expected log \"old line\", got none");
    EXPECT_EQ(play("scene Nowhere"), "t.play:1: expected scene \"Nowhere\" to load, got no such scene");
}

TEST_F(PlayRunnerTest, AnErrorLineFailsTheRunUnlessTheScriptExpectsIt) {
    // An error that was there before the run began doesn't count against it.
    Log::error("logged before the run");
    EXPECT_EQ(play("wait 0.1"), "");
    object("misser").add<Misser>();
    // Matching the text with "expect log" doesn't excuse an error; only "expect error" does. The
    // message carries no line number because it concerns the run as a whole and not one command.
    EXPECT_EQ(play("wait 0.1\nexpect log arrowOnTap"),
              "t.play: unexpected error line: Room looks up \"arrowOnTap\": no such object");
    Log::clear();
    // The first Misser is past its third frame and stays silent, so a fresh one is needed for
    // another error. The wait of 0.1 s is 6 frames, enough to reach it.
    object("misser 2").add<Misser>();
    EXPECT_EQ(play("wait 0.1\nexpect error arrowOnTap"), "");
    // The error came in the previous run, and a new run doesn't accept it, although "expect log"
    // does look at older lines.
    EXPECT_EQ(play("expect error arrowOnTap"), "t.play:1: expected an error line \"arrowOnTap\", got none");
}

TEST_F(PlayRunnerTest, ExpectPosFailsInTheFileLineFormat) {
    object("mop", {1.3f, 2, 0});
    // The mop is 0.3 away from (1, 2). That is inside the tolerance of 0.5 on the second line and
    // outside the default of 0.05 on the third.
    EXPECT_EQ(play("expect pos mop 1.3,2\nexpect pos mop 1,2 0.5\nexpect pos mop 1,2"),
              "t.play:3: expected \"mop\" at (1.00, 2.00) within 0.05, got (1.30, 2.00)");
}

TEST_F(PlayRunnerTest, MissingObjectAndOtherExpectationsNameWhatTheyGot) {
    GameObject& holder = object("holder");
    holder.createChild("a");
    // An inactive child still counts, so the holder has two children in the cases below.
    holder.createChild("b").setActive(false);
    Sprite& stain = object("stain").add<Sprite>();
    stain.color.a = 0.25f;
    stain.image = "kitchen/stain";
    object("music").add<AudioSource>().playOnAwake = false;
    // Pairs a script with its failure line; an empty string means that it must pass. All cases
    // share one scene, so none of them may change it. A path such as "holder/#0" picks a child by
    // index, "holder/b" by name.
    const std::pair<std::string, std::string> cases[] = {
        {"expect image stain kitchen/dirt", "t.play:1: expected image \"kitchen/dirt\" on \"stain\", got \"kitchen/stain\""},
        {"expect image holder x", "t.play:1: expected a sprite or UI image on \"holder\", got none"},
        {"expect playing music", "t.play:1: expected \"music\" playing, got silent"},
        {"expect silent holder", "t.play:1: expected an audio source on \"holder\", got none"},
        {"expect image stain kitchen/stain\nexpect silent music", ""},
        {"expect active ghost", "t.play:1: expected object \"ghost\", got none"},
        {"expect children holder 3", "t.play:1: expected \"holder\" to have 3 children, got 2"},
        {"expect inactive holder/#0", "t.play:1: expected \"holder/#0\" inactive, got active"},
        {"expect active holder/b", "t.play:1: expected \"holder/b\" active, got inactive"},
        {"expect alpha stain > 0.5", "t.play:1: expected alpha of \"stain\" > 0.5, got 0.25"},
        {"expect alpha holder = 1", "t.play:1: expected a sprite, UI image or UI text on \"holder\", got none"},
        {"expect timescale 0", "t.play:1: expected timescale 0, got 1"},
        {"expect scene Kitchen", "t.play:1: expected scene \"Kitchen\", got \"Room\""},
        {"release", "t.play:1: expected a finger down to release, got none"},
        {"expect inactive holder/b\nexpect alpha stain = 0.25\nexpect children holder 2", ""},
    };
    for (const auto& [text, message] : cases) EXPECT_EQ(play(text), message) << text;
}

TEST_F(PlayRunnerTest, OffScreenTapFailsWithoutTouching) {
    EXPECT_EQ(play("tap 12.3,4"), "t.play:1: expected a point on screen, got (12.3, 4.0)");
    // The part after the @ is an offset from the object. The recorder stands at the origin, so the
    // point is (0, -5.5), below the lower edge at -5.
    EXPECT_EQ(play("tap recorder@0,-5.5"), "t.play:1: expected a point on screen, got (0.0, -5.5)");
    EXPECT_EQ(host.steps, 0);
    // The end of the drag is checked before the finger goes down, which is why still no frame has
    // passed.
    EXPECT_EQ(play("drag recorder to 20,0"), "t.play:1: expected a point on screen, got (20.0, 0.0)");
    EXPECT_EQ(host.steps, 0);
}

TEST_F(PlayRunnerTest, UntilTimesOutAfterItsLimit) {
    object("door").setActive(false);
    EXPECT_EQ(play("until active door 0.5"), "t.play:1: expected \"door\" active within 0.5 s, got inactive");
    EXPECT_EQ(host.steps, 30);
    // Adds 6 frames to the 30 before. The limit of 0 further down looks once and steps no frame,
    // which leaves the total at 36.
    EXPECT_EQ(play("until scene Kitchen 0.1"), "t.play:1: expected scene \"Kitchen\" within 0.1 s, got \"Room\"");
    EXPECT_EQ(play("until log never 0"), "t.play:1: expected log \"never\" within 0 s, got none");
    EXPECT_EQ(host.steps, 36);
}

TEST_F(PlayRunnerTest, UntilPressableWaitsForColliderAndBehaviour) {
    GameObject& knob = object("knob");
    Grab& grab = knob.add<Grab>();
    grab.setEnabled(false);
    // A press needs both an enabled collider and an enabled behaviour that takes the pointer. The
    // collider is reported first, so the second message only appears once the collider has been
    // added.
    EXPECT_EQ(play("until pressable knob 0.1"),
              "t.play:1: expected \"knob\" pressable within 0.1 s, got no enabled collider");
    knob.add<BoxCollider>();
    EXPECT_EQ(play("until pressable knob 0.1"),
              "t.play:1: expected \"knob\" pressable within 0.1 s, got no enabled behaviour that takes the pointer");
    int start = host.steps;
    // The lambda captures nothing and gets the behaviour as a parameter. A coroutine keeps its
    // parameters in its own frame, while captures would die with the temporary lambda before the
    // wait is over.
    grab.startRoutine([](Grab& g) -> Routine {
        co_await waitRealtime(0.25f);
        g.setEnabled(true);
    }(grab));
    EXPECT_EQ(play("until pressable knob 1"), "");
    // 0.25 s is 15 frames; one frame of slack covers the point within a frame at which the routine
    // resumes.
    EXPECT_NEAR(host.steps - start, 15, 1);
}

TEST_F(PlayRunnerTest, DragMovesTheFingerOneStepPerFrameFromTheColliderCentre) {
    GameObject& knob = object("knob", {-2, 1, 0});
    // The shifted collider puts the press at -2 + 0.5 = -1.5, so a finger that started at the
    // object's own position would be noticed.
    knob.add<BoxCollider>().center = {0.5f, 0, 0};
    EXPECT_EQ(play("drag knob to 2.5,1 0.5"), "");
    ASSERT_EQ(host.steps, 32);  // press, 30 moves, release
    const auto& s = recorder->samples;
    ASSERT_EQ(s.size(), 32u);
    EXPECT_TRUE(s[0].down);
    EXPECT_NEAR(world(s[0].at).x, -1.5f, 1e-3);
    // Four units are spread evenly over 30 frames: at i = 15 the finger is at -1.5 + 2 = 0.5.
    // Sample 0 is the press, which hasn't moved yet.
    for (int i = 1; i <= 30; ++i) {
        EXPECT_TRUE(s[i].down) << i;
        EXPECT_NEAR(world(s[i].at).x, -1.5f + 4.0f * i / 30, 1e-3) << i;
        EXPECT_NEAR(world(s[i].at).y, 1, 1e-3) << i;
    }
    EXPECT_FALSE(s[31].down);
}

TEST_F(PlayRunnerTest, PressesReachTheGameThroughPointerRouting) {
    GameObject& knob = object("knob", {-2, 0, 0});
    knob.add<BoxCollider>();
    Grab& grab = knob.add<Grab>();
    // The frames of the press and the release are not drags, so 0.5 s gives exactly 30. The tap at
    // (5, 3) lands away from the knob and must leave its counts alone.
    EXPECT_EQ(play("drag knob to 2,0 0.5\ntap 5,3"), "");
    EXPECT_EQ(grab.downs, 1);
    EXPECT_EQ(grab.drags, 30);
    EXPECT_EQ(grab.ups, 1);
}

TEST_F(PlayRunnerTest, DragToSlotAndHoldKeepsTheFingerDown) {
    object("cup", {-1, 0, 0});
    // A slot's name is the dragged object's name with the script's suffix added: "slot" looks for
    // "cupa", "slot_" for "cup_a". It is found even though it is inactive.
    object("cupa", {3, -2, 0}).setActive(false);
    EXPECT_EQ(play("drag cup to slot 0.1 hold"), "");
    // The press and 6 moves; "hold" leaves out the release frame.
    ASSERT_EQ(host.steps, 7);
    EXPECT_TRUE(recorder->samples.back().down);
    EXPECT_NEAR(world(recorder->samples.back().at).x, 3, 1e-3);
    EXPECT_NEAR(world(recorder->samples.back().at).y, -2, 1e-3);
    // Which finger is down is remembered per run. The run before ended with the finger held, yet
    // the first line here may press again; only the tap after it, in the same run, is refused.
    EXPECT_EQ(play("drag cup to slot 0 hold\ntap cup"),
              "t.play:2: expected the finger up before a new press, got it still down (add a release)");
    EXPECT_EQ(play("drag cup to slot 0 hold\nrelease"), "");
    EXPECT_FALSE(recorder->samples.back().down);
    EXPECT_EQ(play("drag cup to slot_"), "t.play:1: expected object \"cup_a\", got none");
}

TEST_F(PlayRunnerTest, TapHoldsForItsTimeAndTagRunsOncePerObject) {
    object("w1", {-3, 0, 0}).tag = "waste";
    object("w2", {3, 0, 0}).tag = "waste";
    object("w3", {0, 3, 0}).tag = "waste";
    // The last root is w3, the object just created.
    scene->roots().back()->setActive(false);  // tags list active objects only
    EXPECT_EQ(play("tap tag:waste"), "");
    ASSERT_EQ(host.steps, 14);  // twice: 6 frames down, 1 up
    const auto& s = recorder->samples;
    // A tap takes 7 samples with its release, so i and 7 + i are the same frame of the first and
    // the second tap.
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(s[i].down && s[7 + i].down) << i;
    EXPECT_FALSE(s[6].down);
    EXPECT_NEAR(world(s[0].at).x, -3, 1e-3);
    EXPECT_NEAR(world(s[7].at).x, 3, 1e-3);
    // A tag that matches nothing fails the line and isn't treated as an empty loop.
    EXPECT_EQ(play("tap tag:nothing"), "t.play:1: expected an active object tagged \"nothing\", got none");
}

TEST_F(PlayRunnerTest, CircleGoesRoundTheCentreAtRadiusOne) {
    object("handle", {1, 1, 0});
    EXPECT_EQ(play("circle handle cw 1 0.5"), "");
    const auto& s = recorder->samples;
    ASSERT_EQ(s.size(), 33u);  // press, out to the rim, 30 steps round, release
    // Sample 0 is the press at the centre, so the distance is checked from sample 1, when the
    // finger is already on the rim.
    for (int i = 1; i <= 31; ++i) {
        Vec2 d = world(s[i].at) - Vec2{1, 1};
        EXPECT_NEAR(d.magnitude(), 1, 1e-3) << i;
    }
    EXPECT_LT(world(s[2].at).y, 1);  // clockwise starts downwards from the right
    // After 30 steps the circle is closed: the finger is back at the right of the centre, at x = 1
    // + 1 = 2.
    EXPECT_NEAR(world(s[31].at).x, 2, 1e-3);
}

TEST_F(PlayRunnerTest, RubMovesTheFingerEveryFrame) {
    object("duster", {-2, 0, 0});
    object("stain", {2, 0, 0});
    EXPECT_EQ(play("rub duster over stain 0.5"), "");
    const auto& s = recorder->samples;
    // One press, 18 frames to bring the duster over, 30 frames of rubbing for the 0.5 s, and one
    // release.
    ASSERT_EQ(s.size(), 1u + 18 + 30 + 1);
    // Rubbing fills samples 19 to 48. The loop begins at 20 so that its comparison with the sample
    // before never reaches back into the approach.
    for (std::size_t i = 20; i < 49; ++i) {
        EXPECT_NE(s[i].at, s[i - 1].at) << i;
        Vec2 d = world(s[i].at) - Vec2{2, 0};
        EXPECT_LE(std::fabs(d.x), 0.1001f);
        EXPECT_LE(std::fabs(d.y), 0.1001f);
    }
}

// Follows the finger from where it pressed, as the rooms' drag behaviours do.
struct Follow : Behaviour {
    // The distance from the finger to the object's position at the press. Adding it again on each
    // drag keeps the object from jumping when it is gripped off its centre.
    Vec3 offset;
    bool takesPointer() const override { return true; }
    Vec3 finger() const { return PointerRouter::get().pointerWorldPoint(); }
    void onPointerDown() override { offset = gameObject().position() - finger(); }
    void onPointerDrag() override { gameObject().setPosition(finger() + offset); }
};

// Wanders left and right; once the tool's tip touches it, it is caught and loses its tag.
struct Bug : Behaviour {
    // In units a second; update() divides by 60, which makes 0.025 a frame.
    float speed = 1.5f;
    void update() override {
        Vec3 p = gameObject().position();
        // Turning at 7 keeps the bugs inside the view, which ends at 8.85. A bug at 7.01 steps
        // back to 6.985, so it doesn't turn again in the next frame.
        if (std::fabs(p.x) > 7) speed = -speed;
        gameObject().setPosition(p + Vec3{speed / 60, 0, 0});
        GameObject* tip = engine().find("tip");
        auto* mine = gameObject().get<CircleCollider2D>();
        // The tag check makes sure that a bug is caught only once.
        if (!tip || !mine || gameObject().tag != "bug") return;
        if (tip->get<CircleCollider2D>()->worldBounds().overlapsXY(mine->worldBounds())) {
            // Without its tag the bug is no longer a target of "tag:bug", and its new parent
            // raises the child count on which the script's condition waits.
            gameObject().tag = "Untagged";
            gameObject().setParent(engine().find("caught"));
        }
    }
};

// Sets up a hunt: a gun that follows the finger and three bugs that share one name and one tag and
// start at different heights.
struct ChaseTest : PlayRunnerTest {
    void SetUp() override {
        PlayRunnerTest::SetUp();
        GameObject& gun = object("gun", {-6, -3, 0});
        gun.add<BoxCollider>();
        gun.add<Follow>();
        GameObject& tip = gun.createChild("tip");
        // The tip is one unit to the right of the gun, so the finger has to be steered beside a
        // bug to bring the tip onto it.
        tip.setPosition({-5, -3, 0});
        tip.add<CircleCollider2D>().setRadius(0.2f);
        object("caught");
        const Vec3 places[] = {{-4, 3, 0}, {2, -4, 0}, {6, 1, 0}};
        for (Vec3 at : places) {
            GameObject& bug = object("bug", at);
            bug.tag = "bug";
            bug.add<CircleCollider2D>().setRadius(0.3f);
            bug.add<Bug>();
        }
    }
    // Every sample on screen, and no jump longer than a quick finger's.
    void expectAChildsFinger() const {
        const auto& s = recorder->samples;
        for (std::size_t i = 0; i < s.size(); ++i) {
            EXPECT_TRUE(s[i].at.x >= 0 && s[i].at.y >= 0 && s[i].at.x < 1280 && s[i].at.y < 723) << i;
            // Only two frames with the finger down are compared, since a new press may begin
            // anywhere.
            if (i > 0 && s[i].down && s[i - 1].down) {
                // 0.15 units a frame is 9 units a second; the last thousandth leaves room for
                // rounding.
                EXPECT_LE((world(s[i].at) - world(s[i - 1].at)).magnitude(), 0.151f) << i;
            }
        }
    }
};

TEST_F(ChaseTest, SteersThePartOntoEachMovingTargetUntilTheConditionHolds) {
    // The numbers after "caught" are the child count to reach and the limit in seconds.
    EXPECT_EQ(play("chase gun with tip to tag:bug until children caught 3 20"), "");
    EXPECT_EQ(e.find("caught")->childCount(), 3);
    EXPECT_TRUE(recorder->samples.front().down);
    EXPECT_FALSE(recorder->samples.back().down);
    expectAChildsFinger();
}

TEST_F(ChaseTest, RunsOutAtItsLimitAndKeepsTheFingerOnScreen) {
    // Unlike a tap or a drag, a chase accepts a target off screen and goes as far as the edge. No
    // bug is caught there, so the limit ends it.
    EXPECT_EQ(play("chase gun with tip to 30,0 until children caught 3 2"),
              "t.play:1: expected \"caught\" with 3 children within 2 s, got 0");
    EXPECT_NEAR(recorder->samples.back().at.x, 1279, 1);  // held at the edge, never past it
    expectAChildsFinger();
}

TEST_F(ChaseTest, NamesAMissingPart) {
    EXPECT_EQ(play("chase gun with nozzle to tag:bug until children caught 1"),
              "t.play:1: expected part \"nozzle\" of \"gun\", got none");
}

TEST_F(PlayRunnerTest, UntilChildrenWaitsForTheExactCount) {
    GameObject& holder = object("holder");
    holder.createChild("a");
    // A condition that already holds passes even with a limit of 0.
    EXPECT_EQ(play("until children holder 1 0"), "");
    EXPECT_EQ(play("until children holder 2 0.1"), "t.play:1: expected \"holder\" with 2 children within 0.1 s, got 1");
}

TEST_F(PlayRunnerTest, ShotResolvesAgainstTheCurrentFolder) {
    EXPECT_EQ(play("shot out/frame.png"), "");
    ASSERT_EQ(host.shots.size(), 1u);
    EXPECT_EQ(host.shots[0], (std::filesystem::current_path() / "out/frame.png").string());
    // The fake host writes nothing, so the folder must have been made by the runner.
    EXPECT_TRUE(std::filesystem::is_directory("out"));
    // The next test checks that no "out" folder exists in the working folder, so this one has to
    // go.
    std::filesystem::remove_all("out");
}

// A host's own shots folder takes relative shots, not the folder the run started in; absolute ones stay.
TEST_F(PlayRunnerTest, ShotGoesUnderTheHostsShotsFolder) {
    const testing_support::TestFolder shots("play_shots");
    host.ownShots = shots.path();
    // The first path is relative and lands under the host's folder; the second is absolute and
    // must come through unchanged.
    EXPECT_EQ(play("shot out/frame.png\nshot " + (shots / "abs.png").string()), "");
    EXPECT_EQ(host.shots, (std::vector<std::string>{(shots / "out/frame.png").string(), (shots / "abs.png").string()}));
    EXPECT_TRUE(std::filesystem::is_directory(shots / "out"));
    EXPECT_FALSE(std::filesystem::exists("out"));
}

TEST_F(PlayRunnerTest, AScreenshotFailingInTheBackgroundFailsTheRun) {
    host.failsLater = true;
    // Both script lines hold; the failure comes from finishing the shots afterwards. Only part of
    // the message is compared, because the rest contains a path that depends on the working
    // folder.
    EXPECT_NE(play("shot late.png\nwait 0.1").find("unexpected error line: screenshot"), std::string::npos);
}

TEST_F(PlayRunnerTest, ExitCodesForParseErrorFailureAndSuccess) {
    const testing_support::TestFolder dir("play_exit");
    auto write = [&](const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a run reads it.
        std::ofstream((dir / name).string()) << text;
        return (dir / name).string();
    };
    std::ostringstream err;
    std::string bad = write("bad.play", "wait 1\nhop\n");
    // 2 stands for a script that can't be parsed, 1 for a line that failed and 0 for success.
    EXPECT_EQ(runPlayScript(bad, host, err), 2);
    EXPECT_EQ(err.str(), bad + ":2: unknown command \"hop\"\n");
    EXPECT_EQ(host.steps, 0);  // nothing ran: the whole script is read first

    // Empties the stream, so that each comparison sees only the message of its own run.
    err.str("");
    std::string failing = write("fail.play", "wait 0.1\nexpect scene Kitchen\n");
    EXPECT_EQ(runPlayScript(failing, host, err), 1);
    EXPECT_EQ(err.str(), failing + ":2: expected scene \"Kitchen\", got \"Room\"\n");

    err.str("");
    EXPECT_EQ(runPlayScript(write("ok.play", "wait 0.5\nexpect scene Room\n"), host, err), 0);
    EXPECT_EQ(err.str(), "");
}

// A fixture scene for expect visible: pictures 2 x 2 units; "sight/ring" and "sight/blob" are clear
// on their left half and opaque on their right, the others have no pixels the host knows.
struct SightTest : PlayRunnerTest {
    void SetUp() override {
        PlayRunnerTest::SetUp();
        for (const char* id : {"sight/box", "sight/ring", "sight/blob"})
            ImageLibrary::instance().add(id, {.file = std::string(id) + ".png", .size = {2, 2}});
        // Two pixels side by side, alpha 0 and then 255. Stretched over a picture 2 units wide,
        // each of them covers one unit.
        auto halfClear = std::make_shared<AlphaMask>(AlphaMask{2, 1, {0, 255}});
        host.masks["sight/ring"] = halfClear;
        host.masks["sight/blob"] = halfClear;
    }
    Sprite& picture(const std::string& name, Vec3 at, const std::string& image = "sight/box", int order = 0) {
        Sprite& s = object(name, at).add<Sprite>();
        s.image = image;
        s.sortingOrder = order;
        return s;
    }
};

TEST_F(SightTest, SharesOffScreenAndUnderOpaquePicturesAreNotSeen) {
    picture("half", {8.85f, 3, 0});  // the right edge of the view runs through its middle
    picture("lidded", {-5, 3, 0});
    // The lid reaches from -7 to -5 and the lidded picture from -6 to -4, so they share 1 of 2
    // units: 50 %.
    picture("lid", {-6, 3, 0}, "sight/box", 1);  // over its left half, no pixels known: its rectangle hides
    picture("glazed", {-5, -2, 0});
    picture("glass", {-5, -2, 0}, "sight/box", 1).color.a = 0.5f;  // see-through
    picture("ringed", {0, -2, 0});
    picture("ring", {0, -2, 0}, "sight/ring", 1);  // its clear left half hides nothing
    picture("under", {0, 3, 0});
    picture("floor", {0, 3, 0}, "sight/box", -1);  // drawn before it
    // It spans -9.85 to -7.85 and the view ends at -8.85. The clear half counts for nothing, so
    // the visible share is still 100 %.
    picture("blob", {-8.85f, -3.5f, 0}, "sight/blob");  // only its clear half is off screen
    picture("parent", {5, -2, 0});
    GameObject& badge = e.find("parent")->createChild("badge");
    badge.add<Sprite>().image = "sight/box";  // its own child over it is part of it
    badge.get<Sprite>()->sortingOrder = 2;
    picture("painted", {5, 3, 0});
    GameObject& canvas = object("canvas");
    canvas.add<Canvas>();
    GameObject& panel = canvas.createChild("panel");
    panel.setPosition({5.75f, 3, 0});
    // The panel spans 5.5 to 6 of a picture from 4 to 6, which is 0.5 / 2 = 25 %, and it is taller
    // than the picture.
    panel.add<UIImage>().size = {0.5f, 3};  // a plain rectangle over its right quarter
    picture("hidden", {2.5f, 0, 0}).setEnabled(false);
    picture("asleep", {2.5f, 0, 0}).gameObject().setActive(false);
    picture("ghost", {2.5f, 0, 0}).color.a = 0;
    picture("away", {20, 0, 0});
    object("holder");

    // A number after the name replaces the default of 60 %. The limit is inclusive: "half 50"
    // holds at exactly 50 % and "painted 75" at 75 %.
    const std::pair<std::string, std::string> cases[] = {
        {"expect visible half", "t.play:1: expected \"half\" visible (at least 60 %), got 50 %: 50 % off screen"},
        {"expect visible half 50", ""},
        {"expect visible lidded",
         "t.play:1: expected \"lidded\" visible (at least 60 %), got 50 %: 50 % covered, most by \"lid\" (50 %)"},
        {"expect visible glazed 100", ""},
        {"expect visible ringed",
         "t.play:1: expected \"ringed\" visible (at least 60 %), got 50 %: 50 % covered, most by \"ring\" (50 %)"},
        {"expect visible under 100", ""},
        {"expect visible blob 100", ""},
        {"expect visible parent 100", ""},
        {"expect visible painted 100", "t.play:1: expected \"painted\" visible (at least 100 %), got 75 %: 25 % "
                                       "covered, most by \"canvas/panel\" (25 %)"},
        {"expect visible painted 75", ""},
        {"expect visible hidden", "t.play:1: expected \"hidden\" visible (at least 60 %), got it hidden (not drawn)"},
        {"expect visible asleep", "t.play:1: expected \"asleep\" visible (at least 60 %), got it inactive"},
        {"expect visible ghost 1", "t.play:1: expected \"ghost\" visible (at least 1 %), got 0 % (alpha 0)"},
        {"expect visible away", "t.play:1: expected \"away\" visible (at least 60 %), got 0 % (all off screen)"},
        {"expect visible holder", "t.play:1: expected a sprite or UI image on \"holder\", got none"},
    };
    for (const auto& [text, message] : cases) EXPECT_EQ(play(text), message) << text;
    EXPECT_EQ(host.steps, 0);  // a check looks at the frame as it is
}

// Effects start where the test puts them; the particle system notes each start as it steps.
struct SparkleTest : PlayRunnerTest {
    void SetUp() override {
        PlayRunnerTest::SetUp();
        installRender(e);
        object("shelf", {1, 0, 0});
    }
    ParticleEffect& effect(const std::string& name, Vec3 at) {
        ParticleEffect& fx = object(name, at).add<ParticleEffect>();
        // With no steady rate the burst is all that the effect emits.
        fx.rate = 0;
        fx.bursts = {{0, 5}};
        return fx;
    }
};

TEST_F(SparkleTest, AnEffectStartedInTheLastSecondNearTheObjectHolds) {
    EXPECT_EQ(play("expect sparkle near shelf"),
              "t.play:1: expected a particle effect started within 1.5 of \"shelf\" in the last second, got none");
    // It is 1 unit from the shelf: inside the default radius of 1.5, but outside the 0.5 asked for
    // below. The short wait gives the particle system a step in which to notice the start.
    effect("sparkle", {0, 0, 0}).play();
    EXPECT_EQ(play("wait 0.1\nexpect sparkle near shelf"), "");
    EXPECT_EQ(play("expect sparkle near shelf 0.5"),
              "t.play:1: expected a particle effect started within 0.5 of \"shelf\" in the last second, got "
              "\"sparkle\" 1 away");
}

TEST_F(SparkleTest, AnEffectStartedMoreThanASecondAgoDoesNotCount) {
    effect("sparkle", {0.5f, 0, 0}).play();
    // 1.2 s is 72 frames and the start is noted in the first of them, so its age is 71 / 60 =
    // 1.183 s.
    EXPECT_EQ(play("wait 1.2\nexpect sparkle near shelf"),
              "t.play:2: expected a particle effect started within 1.5 of \"shelf\" in the last second, got "
              "\"sparkle\" 0.5 away, started 1.183 s ago");
    // A recent one far away is named before an old one close by.
    effect("far", {-6, 0, 0}).play();
    // The old effect is nearer at 0.5, but the new one, at 1 + 6 = 7 units, is the one that the
    // message names.
    EXPECT_EQ(play("wait 0.1\nexpect sparkle near shelf"),
              "t.play:2: expected a particle effect started within 1.5 of \"shelf\" in the last second, got "
              "\"far\" 7 away");
}

TEST_F(SparkleTest, ThePicturesCentreCountsAsMuchAsThePosition) {
    // The pivot at (0, 0) puts the object's position in a corner, so the picture runs from (-4,
    // -2) to (0, 2).
    ImageLibrary::instance().add("sparkle/pot", {.file = "pot.png", .size = {4, 4}, .pivot = {0, 0}});
    object("pot", {-4, -2, 0}).add<Sprite>().image = "sparkle/pot";  // its picture's centre is at (-2, 0)
    // This is 0.5 from the picture's centre but about 3.2 from the object's position, so only the
    // centre can satisfy the radius of 0.6.
    effect("sparkle", {-2, 0.5f, 0}).play();
    EXPECT_EQ(play("wait 0.1\nexpect sparkle near pot 0.6"), "");
}

struct FingersTest : PlayRunnerTest {
    void SetUp() override {
        PlayRunnerTest::SetUp();
        for (auto [name, at] : {std::pair{"left", Vec3{-3, 0, 0}}, std::pair{"right", Vec3{3, 0, 0}}}) {
            GameObject& item = object(name, at);
            item.add<BoxCollider>();
            item.add<Follow>();
        }
    }
};

TEST_F(FingersTest, TwoFingersDragTwoItemsAtOnce) {
    EXPECT_EQ(play("finger 1 press left\n"
                   "finger 2 press right\n"
                   "finger 1 move -4,2 0.5\n"
                   "finger 2 move 4,-2 0.5\n"
                   "expect pos left -4,2\n"
                   "finger 1 release\n"
                   "finger 2 move right@0,-1\n"
                   "finger 2 release\n"
                   "expect pos right 4,-3\n"),
              "");
    // The frames add up because commands run one after another: while one finger moves for 30
    // frames the other is held still. The move without a time takes one frame and the check takes
    // none.
    EXPECT_EQ(host.steps, 1 + 1 + 30 + 30 + 1 + 1 + 1);
    EXPECT_FALSE(Input::get().mouseButton());
    // A touch may still be listed after the last frame, but only as one that has ended.
    for (const Touch& t : Input::get().touches()) EXPECT_EQ(t.phase, TouchPhase::Ended) << t.fingerId;
}

TEST_F(FingersTest, AFingerIsPressedOnceReleasedOnceAndNotMixedWithTheSingleFinger) {
    // Some cases stop with a finger still down. The next one isn't affected, since each run keeps
    // its own record: the second case finds finger 1 up although the first had pressed it.
    const std::pair<std::string, std::string> cases[] = {
        {"finger 1 press left\nfinger 1 press right",
         "t.play:2: expected finger 1 up before a new press, got it still down (add finger 1 release)"},
        {"finger 1 release", "t.play:1: expected finger 1 down to release, got it up"},
        {"finger 2 move 0,0", "t.play:1: expected finger 2 down to move, got it up"},
        {"finger 3 press left\ndrag right to 0,0",
         "t.play:2: expected every finger up before a new press, got finger 3 down (add finger 3 release)"},
        {"press left\nfinger 4 press right",
         "t.play:2: expected the single finger up before finger 4 presses, got it down (add a release)"},
        {"finger 5 press 20,0", "t.play:1: expected a point on screen, got (20.0, 0.0)"},
    };
    for (const auto& [text, message] : cases) EXPECT_EQ(play(text), message) << text;
}

// Set going by a press; moves 6 units a second of game time: any frame chaos put between the press
// and a check would show in its position.
struct Runner : Behaviour {
    bool running = false;
    bool takesPointer() const override { return true; }
    // The log line and the effect give the log and sparkle checks something that only the press
    // can cause.
    void onPointerDown() override {
        running = true;
        Log::info("runner off");
        gameObject().get<ParticleEffect>()->play();
    }
    void update() override {
        // That is 0.1 units a frame, ten times the tolerance of the position check, so a single
        // extra frame is enough to fail it.
        if (running) gameObject().setPosition(gameObject().position() + Vec3{6 * engine().time().deltaTime, 0, 0});
    }
};

TEST_F(PlayRunnerTest, ChaosNeverComesBetweenTheLastActingLineAndAnyCheck) {
    installRender(e);
    ImageLibrary::instance().add("chaos/box", {.file = "box.png", .size = {1, 1}});
    GameObject& runner = object("runner", {-6, 2, 0});
    runner.add<BoxCollider>();
    runner.add<Runner>();
    runner.add<ParticleEffect>().bursts = {{0, 3}};
    runner.add<Sprite>().image = "chaos/box";
    object("music").add<AudioSource>().playOnAwake = false;
    object("label").add<UIText>().setText("hello");
    // A run without disturbances supplies the reference: 0.5 s at 6 units a second takes the
    // runner about 3 units from its start.
    EXPECT_EQ(play("tap runner\nwait 0.5"), "");
    const Vec3 there = runner.position();
    std::ostringstream at;
    at << "expect pos runner " << there.x << "," << there.y << " 0.01";
    const std::string where = at.str();
    // Every kind of check, each straight after the wait that follows the press.
    const std::string checks[] = {
        "expect scene Room",           "expect active runner",          "expect inactive nothing",
        "expect children runner 0",    "expect alpha runner = 1",       "expect log \"runner off\"",
        "expect timescale 1",          "expect text label hello",       "expect image runner chaos/box",
        "expect silent music",         "expect visible runner",         "expect sparkle near runner 4",
        "shot chaos-check.png",        where,
    };
    int disturbances = 0;
    for (std::uint32_t seed = 1; seed <= 12; ++seed)
        for (const std::string& check : checks) {
            // The last run left the runner moving and its effect started. Position, flag and
            // effect are all set back, or the next press would begin from a different state.
            runner.setPosition({-6, 2, 0});
            runner.get<Runner>()->running = false;
            runner.get<ParticleEffect>()->stop();
            object("nothing").setActive(false);
            // The wait is cut in two so that there is a gap between acting lines before the check.
            // The position is checked again after it, which shows that the check itself cost no
            // frame, and the closing tap and wait give chaos more places to act.
            ParseResult parsed = parsePlayScriptText("tap runner\nwait 0.25\nwait 0.25\n" + check + "\n" + where + "\n" +
                                                              "tap 0,-4\nwait 0.1",
                                                          "t.play");
            ASSERT_TRUE(std::holds_alternative<Script>(parsed)) << std::get<ParseError>(parsed).describe();
            script = std::get<Script>(parsed);
            PlayRunner chaotic(script, host);
            chaotic.addChaos(GameProbe{}, seed);
            EXPECT_EQ(chaotic.run().value_or(""), "") << "seed " << seed << ": " << check;
            disturbances += chaotic.disturbances();
        }
    // Without this the loops would also pass if chaos never did anything.
    EXPECT_GT(disturbances, 0);  // before the taps, and before the last wait
    host.shots.clear();
}

// A dialog the back key slides in from off screen over 0.3 s; its "no" sends it away at once.
struct SlidingDialog : Behaviour {
    static constexpr float kAway = 20;
    int opened = 0;
    bool sliding = false;
    bool away() const { return gameObject().position().x >= kAway; }
    void update() override {
        // The key only opens a dialog that is fully away, so pressing it again during the slide
        // neither restarts it nor counts.
        if (Input::get().backKeyDown() && away()) {
            sliding = true;
            ++opened;
        }
        if (!sliding) return;
        // Covers 20 units in 0.3 s, about 1.11 a frame or 18 frames in all. Unscaled time keeps it
        // sliding while game time stands still, and the maximum stops it exactly at 0.
        const float x = std::max(0.0f, gameObject().position().x - kAway / 0.3f * engine().time().unscaledDeltaTime);
        gameObject().setPosition({x, 0, 0});
        sliding = x > 0;
    }
};
struct DialogNo : Behaviour {
    bool takesPointer() const override { return true; }
    // Moves the dialog, which is the button's parent, but leaves its sliding flag alone. A no
    // given during the slide therefore only starts the slide again from 20.
    void onPointerUp() override { gameObject().parent()->setPosition({SlidingDialog::kAway, 0, 0}); }
};

// What the back key brings in is answered once its way out has come on screen and stands still; a no
// tried while it still slides in finds nothing to tap, and the game never comes back to rest.
TEST_F(PlayRunnerTest, ChaosAnswersTheBackKeyOnceItsWayOutHasComeIn) {
    GameObject& dialog = object("dialog", {SlidingDialog::kAway, 0, 0});
    SlidingDialog& slides = dialog.add<SlidingDialog>();
    GameObject& no = dialog.createChild("no");
    no.add<BoxCollider>();
    no.add<DialogNo>();
    GameProbe probe;
    // Names the object to tap to dismiss what the back key opened; atRest below tells the runner
    // when the game is back to normal.
    probe.waysOut = {"no"};
    probe.atRest = [&slides] { return slides.away(); };
    ParseResult parsed = parsePlayScriptText("tap 0,-4\ntap 0,-4\ntap 0,-4\nwait 0.1", "t.play");
    ASSERT_TRUE(std::holds_alternative<Script>(parsed));
    script = std::get<Script>(parsed);
    // What a seed disturbs, and when, differs, so many are tried. The count after the loop proves
    // that the dialog opened in at least one of them.
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
        PlayRunner chaotic(script, host);
        chaotic.addChaos(probe, seed);
        EXPECT_EQ(chaotic.run().value_or(""), "") << "seed " << seed;
    }
    EXPECT_GT(slides.opened, 0);
}

// The second finger comes as a touch of its own beside the script's, on the tool, another object or
// the gear; a game as a player has it (multi-touch off) feels none of it, and the drag still lands.
TEST_F(PlayRunnerTest, SecondFingerPressesWhileTheScriptDrags) {
    GameObject& tool = object("tool", {-4, 0, 0});
    tool.add<BoxCollider>();
    tool.add<Follow>();
    GameObject& other = object("other", {4, 3, 0});
    other.add<BoxCollider>();
    Grab& otherGrab = other.add<Grab>();
    GameObject& gear = object("settings", {4, -3, 0});
    gear.add<BoxCollider>();
    Grab& gearGrab = gear.add<Grab>();
    ParseResult parsed = parsePlayScriptText("drag tool to 2,0 1\nwait 0.1", "t.play");
    ASSERT_TRUE(std::holds_alternative<Script>(parsed));
    script = std::get<Script>(parsed);
    // The order matters: multi-touch is switched off by the second pass and not switched on again,
    // so the pass that needs it comes first.
    for (const bool multiTouchOff : {false, true}) {
        SCOPED_TRACE(multiTouchOff ? "as played" : "multi-touch on");
        GameProbe probe;
        probe.openMenu = "settings";
        if (multiTouchOff) probe.asPlayed = [] { Input::get().multiTouchEnabled = false; };
        otherGrab.downs = gearGrab.downs = 0;
        int presses = 0;
        for (std::uint32_t seed = 1; seed <= 20; ++seed) {
            // The drag of the previous seed moved the tool, and each run has to start from the
            // same place.
            tool.setPosition({-4, 0, 0});
            PlayRunner fingers(script, host);
            fingers.addChaos(probe, seed, ChaosMode::SecondFinger);
            EXPECT_EQ(fingers.run().value_or(""), "") << "seed " << seed;
            presses += fingers.disturbances();
            // With multi-touch on, the second finger may pull at the tool as well, so where it
            // ends up is only fixed when that finger isn't felt.
            if (multiTouchOff) {
                EXPECT_LE((tool.position() - Vec3{2, 0, 0}).magnitude(), 0.05f) << "seed " << seed;
            }
        }
        EXPECT_GT(presses, 0);
        if (multiTouchOff) {
            EXPECT_EQ(otherGrab.downs + gearGrab.downs, 0);
        } else {
            // Over the twenty seeds both objects must have been hit, which shows that the zero
            // expected with multi-touch off isn't due to fingers that always missed.
            EXPECT_GT(gearGrab.downs, 0);
            EXPECT_GT(otherGrab.downs, 0);
        }
    }
}

}  // namespace
