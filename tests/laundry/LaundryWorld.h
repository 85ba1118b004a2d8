#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/rooms/laundry/LaundrySDrag.h"
#include "game/rooms/laundry/LaundryScene.h"
#include "game/rooms/laundry/ScrewCol.h"
#include "game/rooms/laundry/handleRotation.h"
#include "runtime/audio/AudioModule.h"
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

// A hand-made laundry: the camera, the controller, and whatever objects a test adds; the finger goes
// through the real pointer routing.
struct LaundryWorld : ::testing::Test {
    tt::Engine e;
    tt::Scene* scene = nullptr;
    game::LaundryScene* room = nullptr;

    void SetUp() override {
        tt::installInput(e);
        tt::installPhysics(e);
        tt::installRender(e);
        tt::installTweens(e);
        tt::installAudio(e);
        tt::ImageLibrary::instance().add("test/unit", {.size = {1, 1}});
        auto s = std::make_unique<tt::Scene>("LaundryScene");
        scene = s.get();
        tt::GameObject& camera = scene->create("Main Camera");
        camera.tag = "MainCamera";
        camera.setPosition({0, 0, -10});
        camera.add<tt::Camera>();
        room = &scene->create("LaundryScene").add<game::LaundryScene>();
        beforeStart();
        e.scenes().setActive(std::move(s));
        frames(1);
        tt::Log::clear();
    }
    // Objects the room must find when it starts.
    virtual void beforeStart() {}
    void TearDown() override { tt::Input::get().mouseUp(screen({0, 0, 0})); }

    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) e.step(1.0f / 60);
    }
    void seconds(float s) { frames(static_cast<int>(s * 60 + 0.5f)); }

    tt::GameObject& sprite(const std::string& name, tt::Vec3 at, tt::GameObject* parent = nullptr) {
        tt::GameObject& o = parent ? parent->createChild(name) : scene->create(name);
        o.setPosition(at);
        o.add<tt::Sprite>().image = "test/unit";
        return o;
    }
    // A turning handle at the origin with its circle collider and its behaviour switched on.
    tt::GameObject& handle(const std::string& name) {
        tt::GameObject& h = sprite(name, {0, 0, 0});
        h.setLocalScale({0.4f, 0.4f, 1});
        h.add<tt::CircleCollider2D>().setRadius(2.5f);
        h.add<game::handleRotation>();
        frames(1);
        return h;
    }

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

    // The finger on a handle at the origin: pressed at its middle, then out to angle 0 at radius 1.
    float fingerAngle = 0;
    void grabHandle() {
        press({0, 0, 0});
        moveTo({1, 0, 0});
        fingerAngle = 0;
    }
    // Moves the finger round the origin by `step` degrees a frame (positive is anticlockwise).
    void circle(int frameCount, float step) {
        for (int i = 0; i < frameCount; ++i) {
            fingerAngle += step;
            float a = fingerAngle * 3.14159265f / 180;
            moveTo({std::cos(a), std::sin(a), 0});
        }
    }

    static int logged(const std::string& fragment) {
        int n = 0;
        for (const tt::LogLine& line : tt::Log::lines()) n += line.text.find(fragment) != std::string::npos;
        return n;
    }
    static float alpha(const tt::GameObject& o) { return o.get<tt::Sprite>()->color.a; }
    static void setAlpha(tt::GameObject& o, float a) { o.get<tt::Sprite>()->color = {1, 1, 1, a}; }
};
