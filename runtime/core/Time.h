#pragma once
#include <cstdint>

namespace tt {

// Scaled and unscaled clocks. Scaled time stops while timeScale is 0.
struct Time {
    float timeScale = 1;
    double time = 0;
    double unscaledTime = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    std::int64_t frameCount = 0;

    void advance(float realDelta) {
        unscaledDeltaTime = realDelta;
        deltaTime = realDelta * timeScale;
        unscaledTime += realDelta;
        time += deltaTime;
        ++frameCount;
    }
};

}  // namespace tt
