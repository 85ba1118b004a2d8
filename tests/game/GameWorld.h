#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/shell/GameManager.h"
#include "game/shell/LoadingScreen.h"
#include "game/shell/settings/ConfirmationPopup.h"
#include "runtime/Runtime.h"
#include "runtime/audio/AudioBackend.h"
#include "runtime/audio/AudioSource.h"
#include "runtime/audio/AudioSystem.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"
#include "runtime/input/Input.h"
#include "runtime/physics/Collider.h"
#include "runtime/render/Camera.h"

namespace gametest {

// A silent sound device that remembers every clip started on it, in order.
class RecordingAudio : public tt::AudioBackend {
public:
    std::vector<std::string> played;
    std::function<void(const std::string&)> onPlay;

    float clipLength(const std::string&) override { return 1; }
    int play(const std::string& clipId, float, bool) override {
        played.push_back(clipId);
        if (onPlay) onPlay(clipId);
        return next_++;
    }
    void stop(int) override {}
    void pause(int) override {}
    void resume(int) override {}
    void setVolume(int, float) override {}
    void setMasterVolume(float) override {}

    int count(const std::string& clipId) const {
        int n = 0;
        for (const auto& c : played) n += c == clipId ? 1 : 0;
        return n;
    }
    // The clips played since the last call.
    std::vector<std::string> takePlayed() { return std::exchange(played, {}); }

private:
    int next_ = 0;
};

// The whole runtime with a hand-built scene, a main camera at (0, 0, -10) looking at the usual
// 17.7 x 10 view, a recording sound device, and the game's shared state as a fresh run has it.
struct GameWorld : ::testing::Test {
    RecordingAudio audio;  // outlives the engine
    tt::Engine e;
    tt::Scene* scene = nullptr;
    tt::Camera* camera = nullptr;
    float dt = 1.0f / 60;
    tt::Vec3 finger;

    GameWorld() {
        tt::installRuntime(e);
        tt::AudioSystem::of(e).setBackend(&audio);
        tt::Camera::setScreenSize({1280, 723});
        game::GameManager::Instance() = game::GameManager{};
        game::LoadingScreen::PreviousScene.reset();
        game::LoadingScreen::SceneName.reset();
        game::ConfirmationPopup::canPressEscape = true;
        tt::Log::clear();
        open("test");
    }
    ~GameWorld() override { tt::AudioSystem::of(e).setBackend(nullptr); }

    // Replaces the active scene by an empty one of that name with its main camera.
    void open(const std::string& sceneName) {
        auto s = std::make_unique<tt::Scene>(sceneName);
        scene = s.get();
        tt::GameObject& cam = scene->create("Main Camera");
        cam.tag = "MainCamera";
        cam.setPosition({0, 0, -10});
        camera = &cam.add<tt::Camera>();
        e.scenes().setActive(std::move(s));
    }

    tt::GameObject& make(const std::string& name, tt::Vec3 at = {}) {
        tt::GameObject& o = scene->create(name);
        o.setPosition(at);
        return o;
    }
    // An object the pointer can press: a 1 x 1 box at its place.
    tt::GameObject& item(const std::string& name, tt::Vec3 at = {}) {
        tt::GameObject& o = make(name, at);
        o.add<tt::BoxCollider>().setSize({1, 1, 0.2f});
        return o;
    }
    // Audio sources "random1".."random8" with the shared press voices.
    void pressVoices() {
        for (int n = 1; n <= 8; ++n) sound("random" + std::to_string(n), "common/random" + std::to_string(n));
    }
    tt::AudioSource& sound(const std::string& objectName, const std::string& clip) {
        auto& source = make(objectName).add<tt::AudioSource>();
        source.clip = clip;
        source.playOnAwake = false;
        return source;
    }

    void frame() { e.step(dt); }
    void run(float seconds) {
        for (int i = static_cast<int>(std::lround(seconds / dt)); i > 0; --i) frame();
    }
    // Steps until the condition holds; false when it did not within the limit.
    bool runUntil(const std::function<bool()>& condition, float limit = 30) {
        for (int i = static_cast<int>(limit / dt); i > 0; --i) {
            if (condition()) return true;
            frame();
        }
        return condition();
    }
    double now() { return e.time().time; }

    tt::Vec2 screen(tt::Vec3 world) const { return camera->worldToScreen(world).xy(); }
    // The finger, in world points; each event is followed by one frame.
    void press(tt::Vec3 at) {
        finger = at;
        tt::Input::get().mouseDown(screen(at));
        frame();
    }
    void moveFinger(tt::Vec3 to) {
        finger = to;
        tt::Input::get().mouseMove(screen(to));
        frame();
    }
    void release() {
        tt::Input::get().mouseUp(screen(finger));
        frame();
    }
};

inline void expectNear(tt::Vec3 a, tt::Vec3 b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

}  // namespace gametest
