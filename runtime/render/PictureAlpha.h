#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

namespace tt {

// How opaque each pixel of a picture is, top row first, as the platform decoded it.
struct AlphaMask {
    int width = 0, height = 0;
    std::vector<std::uint8_t> alpha;

    // 0..1 at a point of unit picture space (u right, v down), from the nearest pixel.
    float at(float u, float v) const {
        if (width <= 0 || height <= 0) return 1;
        const int x = std::clamp(static_cast<int>(u * static_cast<float>(width)), 0, width - 1);
        const int y = std::clamp(static_cast<int>(v * static_cast<float>(height)), 0, height - 1);
        const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        return alpha[row + static_cast<std::size_t>(x)] / 255.0f;
    }
};

}  // namespace tt
