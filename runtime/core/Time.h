#pragma once
#include <cstdint>

namespace tt {

// Scaled and unscaled clocks. Scaled time stops while timeScale is 0, and while the app is paused
// (in the background, or under a full-screen ad), whatever the game set timeScale to.
struct Time {
    float timeScale = 1;
    bool appPaused = false;
    double time = 0;
    double unscaledTime = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    std::int64_t frameCount = 0;

    void advance(float realDelta) {
        unscaledDeltaTime = realDelta;
        deltaTime = appPaused ? 0 : realDelta * timeScale;
        unscaledTime += realDelta;
        time += deltaTime;
        ++frameCount;
    }
};

}  // namespace tt
