#pragma once
#include <cstdint>

#include <SDL.h>

#include "runtime/core/Math.h"

namespace tt {

// 32-bit pixels with blue in the low byte and the top byte alpha (SDL's ARGB8888) or unused
// (RGB888). `pitch` in bytes.
struct Pixels32 {
    std::uint32_t* pixels = nullptr;
    int pitch = 0;
    int w = 0, h = 0;
    bool alpha = false;
};

// Where a picture's texels `src` go: the parallelogram from `corner` along `across` (the way
// the texels' rows run) and `down`.
struct TurnedPlace {
    SDL_Rect src{};
    Vec2 corner, across, down;
};

// Blends the texels over the place into `out`, within `clip`: each pixel takes the texel under its
// centre, tinted by `tint` (its alpha fading the texel). A pixel's colour depends on nothing but
// its place, so drawing the picture in pieces gives the pixels of drawing it whole.
void blendTurned(const Pixels32& out, const SDL_Rect& clip, const Pixels32& picture, const TurnedPlace& place,
                 SDL_Color tint);

}  // namespace tt
