/*
 * Runs an Animator inside a real Engine, steps time by hand and checks the pose it writes to a
 * child object, the handlers it calls and the state it reports. The fixture builds a small scene
 * from JSON states, and the Recorder behaviours turn event calls into a list of names whose order
 * can be compared. The last tests need no engine: they read the JSON form of the states directly
 * or through the component registry and check the error texts.
 */
#include <gtest/gtest.h>

#include "runtime/content/ComponentRegistry.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"
#include "runtime/render/Animator.h"
#include "runtime/render/RenderModule.h"
#include "runtime/render/Sprite.h"

using namespace tt;

namespace {

// Handlers are registered in awake, so they exist once the scene has woken. A test that wants to
// replace one has to do so after build, or awake would put the recording version back.
struct Recorder : Behaviour {
    std::vector<std::string> calls;
    void awake() override {
        for (const char* name : {"first", "second", "third", "ShovePos"})
            handle(name, [this, name] { calls.push_back(name); });
        handle("withArg", [this](int n) { calls.push_back("withArg " + std::to_string(n)); });
    }
};

// A read error is reported as a failed expectation but does not stop the test, which then goes on
// with whatever was read.
AnimatorStates states(const char* text) {
    AnimatorStates s;
    auto err = readAnimatorStates(nlohmann::json::parse(text), s);
    EXPECT_FALSE(err) << *err;
    return s;
}

// "shovel" with a child "lid" (a sprite) and the recorder; the animator sits on "shovel".
struct AnimatorTest : ::testing::Test {
    Engine e;
    GameObject* shovel = nullptr;
    GameObject* lid = nullptr;
    Recorder* recorder = nullptr;
    Recorder* lidRecorder = nullptr;
    Animator* anim = nullptr;

    // Everything the animator needs on waking, its states, default state and enabled flag, is set
    // before setActive hands the scene to the engine. The raw pointers stay good after the move
    // because only ownership changes hands; the objects stay where they are.
    void build(const char* statesJson, const std::string& defaultState = "", bool enabled = true) {
        installRender(e);
        Log::clear();
        auto scene = std::make_unique<Scene>("test");
        shovel = &scene->create("shovel");
        lid = &shovel->createChild("lid");
        lid->add<Sprite>().image = "lid";
        lid->setLocalPosition({1, 2, 0});
        lidRecorder = &lid->add<Recorder>();
        recorder = &shovel->add<Recorder>();
        anim = &shovel->add<Animator>();
        anim->states = states(statesJson);
        anim->defaultState = defaultState;
        anim->setEnabled(enabled);
        e.scenes().setActive(std::move(scene));
    }
    void frames(int n, float dt) {
        for (int i = 0; i < n; ++i) e.step(dt);
    }
};

// Each key is a time and a value. The key times are multiples of 0.25, which a float holds
// exactly, so steps of 0.25 land right on a key and not a little before it.
const char* kPose = R"({"Move": {"length": 1, "tracks": [
    {"path": "lid", "property": "position", "keys": [[0, [0, 0]], [1, [10, 20]]]},
    {"path": "lid", "property": "rotation", "keys": [[0, 0], [1, -40]]},
    {"path": "lid", "property": "scale", "keys": [[0, 1], [1, 3]]},
    {"path": "lid", "property": "alpha", "keys": [[0, 1], [1, 0]]},
    {"path": "lid", "property": "picture", "keys": [[0, "lid/open"], [0.5, "lid/shut-tight"]]},
    {"path": "lid", "property": "active", "keys": [[0, true], [0.75, false]]}]}})";

TEST_F(AnimatorTest, LinearChannelsBlendAndStepChannelsHold) {
    build(kPose, "Move");
    e.step(0.25f);
    // A quarter of the way, position is 10 * 0.25 = 2.5 and 20 * 0.25 = 5, rotation -40 * 0.25 =
    // -10, scale 1 + 2 * 0.25 = 1.5 and alpha 1 - 0.25 = 0.75.
    EXPECT_EQ(lid->localPosition(), (Vec3{2.5f, 5, 0}));  // z is not animated and keeps its value
    EXPECT_FLOAT_EQ(lid->localEulerAngles().z, -10);
    EXPECT_EQ(lid->localScale(), (Vec3{1.5f, 1.5f, 1}));
    EXPECT_FLOAT_EQ(lid->get<Sprite>()->color.a, 0.75f);
    EXPECT_EQ(lid->get<Sprite>()->image, "lid/open");
    EXPECT_TRUE(lid->activeSelf());
    e.step(0.25f);
    // The time is exactly 0.5 here, so a held channel takes its new value on the key's own time,
    // not after it.
    EXPECT_EQ(lid->get<Sprite>()->image, "lid/shut-tight");
    e.step(0.25f);
    // Switching the lid off does not stop the playback, since the animator sits on the parent.
    EXPECT_FALSE(lid->activeSelf());
    e.step(1);  // past the end: the last key holds and playback ends
    EXPECT_EQ(lid->localPosition(), (Vec3{10, 20, 0}));
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_FLOAT_EQ(anim->normalizedTime(), 1);
}

// The events are listed out of time order, so the order of the recorded calls shows that they are
// played by time and not by position in the list.
const char* kEvents = R"({"Fill": {"length": 1, "events": [
    {"time": 0.6, "handler": "third"}, {"time": 0, "handler": "first"},
    {"time": 0.2, "handler": "second"}, {"time": 0.4, "handler": "withArg", "arg": 7}]}})";

TEST_F(AnimatorTest, EventsFireOnceEachInTimeOrderEvenWhenOneFrameJumpsPastSeveral) {
    build(kEvents, "Fill");
    // The first step covers 0 to 0.1 and has to include its start, or an event at time 0 would be
    // lost.
    e.step(0.1f);
    EXPECT_EQ(recorder->calls, std::vector<std::string>{"first"});
    e.step(0.45f);  // passes 0.2 and 0.4 at once
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"first", "second", "withArg 7"}));
    // Five more seconds pass in a state that lasts one, so "third" at 0.6 comes once and nothing
    // is repeated after the end.
    frames(10, 0.5f);
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"first", "second", "withArg 7", "third"}));
    EXPECT_TRUE(lidRecorder->calls.empty()) << "handlers are called on the animator's own object only";
}

TEST_F(AnimatorTest, PlayByNameRestartsFromTheBeginning) {
    build(kEvents);
    e.step(0.5f);
    EXPECT_TRUE(recorder->calls.empty()) << "no default state: nothing plays";
    anim->play("Fill");
    e.step(0.3f);
    // The state is already playing at 0.3. Playing it again sets the time to 0 at once, without
    // waiting for a step, and makes the events at 0 and 0.2 due again.
    anim->play("Fill");
    EXPECT_EQ(anim->currentState(), "Fill");
    EXPECT_FLOAT_EQ(anim->stateTime(), 0);
    e.step(0.3f);
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"first", "second", "first", "second"}));

    // An unknown name is logged and otherwise ignored: the current state keeps playing.
    anim->play("Nope");
    EXPECT_TRUE(Log::contains("no state \"Nope\""));
    EXPECT_EQ(anim->currentState(), "Fill");
    EXPECT_TRUE(anim->isPlaying());
}

TEST_F(AnimatorTest, DisabledAnimatorIsFrozenAndEnablingPlaysTheDefaultStateAgain) {
    build(kEvents, "Fill", false);
    e.step(0.5f);
    EXPECT_TRUE(recorder->calls.empty());
    EXPECT_FALSE(anim->isPlaying());
    anim->setEnabled(true);
    e.step(0.3f);
    anim->setEnabled(false);
    // The time stays at 0.3 through these 2.5 seconds, so being disabled neither advances nor
    // resets it.
    frames(5, 0.5f);
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"first", "second"}));
    EXPECT_FLOAT_EQ(anim->stateTime(), 0.3f);
    // Enabling starts the default state from 0 instead of going on from 0.3. The next step reaches
    // 0.1, enough for "first" but not for "second" at 0.2.
    anim->setEnabled(true);
    e.step(0.1f);
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"first", "second", "first"}));
}

TEST_F(AnimatorTest, HandlerThatStopsThePlaybackEndsTheFramesEvents) {
    build(kEvents, "Fill");
    // This replaces the recording handler, so "second" itself leaves no entry. The one step of 1
    // second makes all four events due, and the two after "second" must be dropped because the
    // animator was disabled in the middle of the list.
    recorder->handle("second", [this] { anim->setEnabled(false); });
    e.step(1);
    EXPECT_EQ(recorder->calls, std::vector<std::string>{"first"});
}

TEST_F(AnimatorTest, RebindRestoresThePoseFromWhenItWokeAndStops) {
    build(kPose, "Move");
    lid->get<Sprite>()->color = {1, 1, 1, 1};
    // At 0.8 the key at 0.75 has switched the lid off, so rebind also has to reach an object that
    // is inactive.
    e.step(0.8f);
    ASSERT_FALSE(lid->activeSelf());
    anim->rebind();
    EXPECT_EQ(lid->localPosition(), (Vec3{1, 2, 0}));
    EXPECT_EQ(lid->localEulerAngles(), (Vec3{0, 0, 0}));
    EXPECT_EQ(lid->localScale(), (Vec3{1, 1, 1}));
    EXPECT_FLOAT_EQ(lid->get<Sprite>()->color.a, 1);
    EXPECT_EQ(lid->get<Sprite>()->image, "lid");
    EXPECT_TRUE(lid->activeSelf());
    EXPECT_FALSE(anim->isPlaying());
    // Although "Move" is the default state, rebind does not start it again; a step would otherwise
    // move the lid off (1, 2).
    e.step(0.25f);
    EXPECT_EQ(lid->localPosition(), (Vec3{1, 2, 0})) << "a rebound animator stays still until played";
}

TEST_F(AnimatorTest, LoopingStateFiresItsEventsEveryCycle) {
    build(R"({"Dig": {"loop": true, "length": 0.5, "events": [{"time": 0.25, "handler": "first"}]}})", "Dig");
    // The event comes due at 0.25, 0.75 and 1.25, so one long step has to call it three times.
    // Normalized time keeps the finished cycles: 1.3 / 0.5 = 2.6, not 0.6.
    e.step(1.3f);  // cycles 1, 2 and part of 3
    EXPECT_EQ(recorder->calls.size(), 3u);
    EXPECT_TRUE(anim->isPlaying());
    EXPECT_NEAR(anim->normalizedTime(), 2.6f, 1e-4);
}

TEST_F(AnimatorTest, TimeScaleZeroHoldsPlayback) {
    build(kEvents, "Fill");
    e.step(0.1f);
    e.time().timeScale = 0;
    // These frames would add 30 seconds at normal speed, far past every event in the state.
    frames(60, 0.5f);
    EXPECT_EQ(recorder->calls, std::vector<std::string>{"first"});
}

TEST(AnimatorStatesFormat, ReadsTheSceneFileForm) {
    AnimatorStates s = states(R"({"DustbinClose": {"loop": false, "length": 0.5,
        "tracks": [{"path": "lid", "property": "rotation", "keys": [[0, 0], [0.2, -40], [0.5, 0]]}],
        "events": [{"time": 0.5, "handler": "ShovePos"}]}, "Idle": {}})");
    const AnimationState* close = s.find("DustbinClose");
    ASSERT_TRUE(close);
    EXPECT_FLOAT_EQ(close->length, 0.5f);
    ASSERT_EQ(close->tracks.size(), 1u);
    // A rotation key has one number, which drives component 2, the z angle.
    EXPECT_EQ(close->tracks[0].channels, std::vector<int>{2});
    EXPECT_EQ(close->events[0].handler, "ShovePos");
    EXPECT_FALSE(close->events[0].arg);
    ASSERT_TRUE(s.find("Idle"));
    // An empty state is valid and has length 0. Only a looping state is refused without a length,
    // as the error cases below show.
    EXPECT_FLOAT_EQ(s.find("Idle")->length, 0);
}

TEST(AnimatorStatesFormat, SceneFilesReachTheStatesThroughTheRegistry) {
    // The states name objects by path and hold no references to resolve, so this resolver can
    // ignore what it is given.
    struct NoRefs : ReferenceResolver {
        void later(const std::string&, Fixup) override {}
    } refs;
    ComponentRegistry registry;
    registerRenderTypes(registry);
    const ComponentType* type = registry.find("Animator");
    ASSERT_TRUE(type);
    auto made = type->create();
    auto& setStates = type->fields.at("states");
    // A field setter returns an error or nothing, so a false result means the value was accepted.
    EXPECT_FALSE(setStates(*made, nlohmann::json::parse(R"({"Idle": {"length": 1}})"), refs));
    EXPECT_TRUE(static_cast<Animator&>(*made).hasState("Idle"));
    auto err = setStates(*made, nlohmann::json::parse(R"({"Idle": {"loop": 1}})"), refs);
    ASSERT_TRUE(err);
    EXPECT_EQ(*err, "Idle: loop: expected true or false");
}

TEST(AnimatorStatesFormat, ErrorsNameTheSpot) {
    struct Case {
        const char* json;
        const char* error;
    };
    // Each message starts with the path to the bad value, and indexes count from 0: with key times
    // 0, 0.5 and 0.2 it is keys/2 that goes back in time.
    const Case cases[] = {
        {R"([1])", "expected an object of states by name"},
        {R"({"A": {"lenght": 1}})", "A: unknown key \"lenght\""},
        {R"({"A": {"tracks": [{"property": "wobble", "keys": [[0, 1]]}]}})", "A: tracks/0: property: unknown property \"wobble\""},
        {R"({"A": {"tracks": [{"property": "position", "keys": [[0, 1]]}]}})", "A: tracks/0: keys/0: expected [x, y] or [x, y, z]"},
        {R"({"A": {"tracks": [{"property": "alpha", "keys": [[0, 1], [0.5, 0], [0.2, 1]]}]}})", "A: tracks/0: keys/2: the times must go up"},
        {R"({"A": {"tracks": [{"property": "position", "keys": [[0, [1, 2]], [1, [1, 2, 3]]]}]}})", "A: tracks/0: keys/1: the value must have the same form"},
        {R"({"A": {"tracks": [{"property": "active", "keys": [[0, 1]]}]}})", "A: tracks/0: keys/0: expected true or false"},
        {R"({"A": {"tracks": [{"property": "color", "keys": [[0, "#12"]]}]}})", "A: tracks/0: keys/0: expected a colour"},
        {R"({"A": {"tracks": [{"property": "alpha", "keys": []}]}})", "A: tracks/0: keys: expected a list"},
        {R"({"A": {"events": [{"time": 0.1}]}})", "A: events/0: handler: expected a handler name"},
        {R"({"A": {"events": [{"time": 0.1, "handler": "h", "arg": 1.5}]}})", "A: events/0: arg: expected a whole number"},
        {R"({"A": {"length": 0.5, "events": [{"time": 0.8, "handler": "h"}]}})", "A: length: 0.500000 s is shorter"},
        {R"({"A": {"loop": true}})", "A: a looping state needs a length above 0"},
        {R"({"A": {"speed": -1}})", "A: speed: expected a number, 0 or more"},
    };
    for (const Case& c : cases) {
        AnimatorStates s;
        auto err = readAnimatorStates(nlohmann::json::parse(c.json), s);
        ASSERT_TRUE(err) << c.json;
        // The expected text only has to occur in the message, so a case may give just the part
        // that matters, as the one about the short length does.
        EXPECT_NE(err->find(c.error), std::string::npos) << c.json << " gave: " << *err;
    }
}

}  // namespace
