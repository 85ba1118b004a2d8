/*
 * Gives each tween test its own engine and active scene, and turns seconds into fixed steps. The
 * scene pointer is taken before ownership moves to the engine, so it is valid only while that
 * scene lives.
 */
#pragma once
#include <gtest/gtest.h>

#include <cmath>

#include "runtime/core/Engine.h"
#include "runtime/tween/TweenModule.h"

namespace tt::tweentest {

// An engine with the tween systems and an empty scene; time goes in fixed frames.
struct TweenWorld : ::testing::Test {
    Engine e;
    Scene* scene = nullptr;
    float dt = 1.0f / 60;

    TweenWorld() {
        installTweens(e);
        auto s = std::make_unique<Scene>("test");
        scene = s.get();
        e.scenes().setActive(std::move(s));
    }
    GameObject& make(const std::string& name, Vec3 at = {}) {
        GameObject& o = scene->create(name);
        o.setPosition(at);
        return o;
    }
    void run(float seconds) {
        // Rounds to whole frames: 0.55 s at 1/60 is 33 steps.
        int frames = static_cast<int>(std::lround(seconds / dt));
        for (int i = 0; i < frames; ++i) e.step(dt);
    }
};

inline void expectNear(Vec3 a, Vec3 b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

}  // namespace tt::tweentest
