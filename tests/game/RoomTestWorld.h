/*
 * Test fixture that runs one room controller in a small scene on a real engine. SetUp installs the
 * runtime modules, builds camera and controller, lets the test add objects through beforeStart,
 * then activates the scene and normally steps one frame so the room starts. Tests then drive it
 * with finger events given in world points, each followed by a frame, and look at sprites, sounds
 * and the log.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "runtime/audio/AudioModule.h"
#include "runtime/audio/AudioSource.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"
#include "runtime/input/Input.h"
#include "runtime/input/InputModule.h"
#include "runtime/physics/Collider.h"
#include "runtime/physics/PhysicsModule.h"
#include "runtime/render/Camera.h"
#include "runtime/render/ImageLibrary.h"
#include "runtime/render/RenderModule.h"
#include "runtime/render/Sprite.h"
#include "runtime/tween/TweenModule.h"
#include "tests/game/ScratchPreferences.h"

// A hand-made room: the camera, the room's controller in a scene named after it, and whatever objects
// a test adds; the finger goes through the real pointer routing.
template <class Controller>
struct RoomTestWorld : ::testing::Test {
    // Declared before the engine, so it is destroyed after it: the scratch folder is still there
    // while the engine shuts down.
    gametest::ScratchPreferences preferences;
    tt::Engine e;
    tt::Scene* scene = nullptr;
    tt::Camera* camera = nullptr;
    Controller* room = nullptr;

    void SetUp() override {
        tt::installInput(e);
        tt::installPhysics(e);
        tt::installRender(e);
        tt::installTweens(e);
        tt::installAudio(e);
        tt::ImageLibrary::instance().add("test/unit", {.size = {1, 1}});
        tt::ImageLibrary::instance().add("test/small", {.size = {0.4f, 0.4f}});
        // The one name serves both the scene and the object that carries the controller.
        const std::string name = Controller::names.owner();
        auto s = std::make_unique<tt::Scene>(name);
        scene = s.get();
        tt::GameObject& cameraObject = scene->create("Main Camera");
        cameraObject.tag = "MainCamera";
        cameraObject.setPosition({0, 0, -10});
        camera = &cameraObject.add<tt::Camera>();
        room = &scene->create(name).add<Controller>();
        // Must come before setActive, and so before the first step, or the room would start
        // without these objects. The raw pointers stay valid, since moving the unique_ptr does not
        // move the scene.
        beforeStart();
        e.scenes().setActive(std::move(s));
        if (startsInSetUp()) frames(1);
        // Drops what set-up logged, so logged() counts from here. With startsInSetUp false, the
        // room's start messages come later and are counted.
        tt::Log::clear();
    }
    void TearDown() override {
        // The input object outlives the fixture, so a finger left down would carry over into the
        // next test.
        tt::Input::get().mouseUp(screen({0, 0, 0}));
        tt::Input::get().multiTouchEnabled = true;  // some rooms switch it off
    }
    // Objects the room must find when it starts.
    virtual void beforeStart() {}
    // False leaves the room to start on the first frame a test runs.
    virtual bool startsInSetUp() const { return true; }

    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) e.step(1.0f / 60);
    }
    // Rounds to the nearest frame: 0.33 s is 19.8 frames, and adding 0.5 before the cut gives 20
    // instead of 19.
    void seconds(float s) { frames(static_cast<int>(s * 60 + 0.5f)); }

    tt::GameObject& sprite(const std::string& name, tt::Vec3 at, const std::string& image = "test/unit",
                           tt::GameObject* parent = nullptr) {
        tt::GameObject& o = parent ? parent->createChild(name) : scene->create(name);
        o.setPosition(at);
        o.add<tt::Sprite>().image = image;
        return o;
    }
    tt::AudioSource& sound(const std::string& name, bool loop = false) {
        auto& source = scene->create(name).add<tt::AudioSource>();
        source.clip = "test/" + name;
        source.loop = loop;
        // Silent until something plays it, so a sound heard in a test was started by the room or
        // the test.
        source.playOnAwake = false;
        return source;
    }

    // Goes through the main camera, so one must exist; SetUp tags its own for this.
    static tt::Vec2 screen(tt::Vec3 world) {
        tt::Vec3 s = tt::Camera::main()->worldToScreen(world);
        return {s.x, s.y};
    }
    void press(tt::Vec3 at) {
        tt::Input::get().mouseDown(screen(at));
        frames(1);
    }
    void moveTo(tt::Vec3 at) {
        tt::Input::get().mouseMove(screen(at));
        frames(1);
    }
    void release(tt::Vec3 at) {
        tt::Input::get().mouseUp(screen(at));
        frames(1);
    }
    // Moves back and forth between two points, one step a frame.
    void wiggle(tt::Vec3 a, tt::Vec3 b, int steps) {
        // Begins at a: three steps visit a, b, a.
        for (int i = 0; i < steps; ++i) moveTo(i % 2 ? b : a);
    }

    // Counts matching lines, not occurrences: a line holding the fragment twice adds one.
    static int logged(const std::string& fragment) {
        int n = 0;
        for (const tt::LogLine& line : tt::Log::lines()) n += line.text.find(fragment) != std::string::npos;
        return n;
    }
    static float alpha(const tt::GameObject& o) { return o.get<tt::Sprite>()->color.a; }
    // Also resets the tint to white. Like alpha(), it needs an object that has a Sprite.
    static void setAlpha(tt::GameObject& o, float a) { o.get<tt::Sprite>()->color = {1, 1, 1, a}; }
};
