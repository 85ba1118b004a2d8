#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/core/Math.h"

namespace tt {

// Picture id of the soft round dot that particles without a picture of their own are drawn with; the
// platform makes it itself (there is no file for it).
inline constexpr const char* kSoftDotImage = "builtin/softdot";

// One thing to draw, already ordered. Geometry is in picture pixels (inside the view rectangle of the
// DrawList), origin top-left, y down,
// as a quad: the picture's corners (0,0) (1,0) (0,1) (1,1) map through `corner` (affine).
struct DrawItem {
    enum class Kind { Image, Text, Rect } kind = Kind::Image;
    std::string image;  // picture id (Image)
    std::string text;   // (Text)
    float fontPixels = 32;
    // Affine map from unit picture space (u right, v down) to screen pixels: p = origin + u*axisU + v*axisV.
    Vec2 origin, axisU, axisV;
    // Part of the picture shown (fill amount), in unit picture space.
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    Color color;
    // Text: the quad is the text's box (axis-aligned, from the UI). The platform lays the text out in
    // `fontPixels`: it breaks lines at spaces so none is wider than `wrapWidth` pixels (0: breaks only
    // at '\n'; a word longer than the width keeps its own line), places each line across the box
    // by `align`, centres the block of lines vertically in the box and does not clip to it.
    enum class Align { Left, Center, Right } align = Align::Center;
    float wrapWidth = 0;
    // Part of a decoration (a looping particle effect, what a looping animation or an endless tween
    // moves, an object marked as decoration): a screen on which only such items change is at rest
    // and can be shown at a slower pace.
    bool ambient = false;
    // The id of the scene object it was made for, so checks can name what they see (not drawn).
    std::uint64_t object = 0;

    friend bool operator==(const DrawItem&, const DrawItem&) = default;
};

// A frame ready for the platform: the picture area inside the window (letterbox) and the ordered items.
struct DrawList {
    Vec2 windowSize;
    // Where the camera's picture lies inside the window, in window pixels.
    float viewX = 0, viewY = 0, viewW = 0, viewH = 0;
    Color clear{0, 0, 0, 1};
    std::vector<DrawItem> items;
    // What lies around the picture, for the parts of the window outside the view rectangle: drawn
    // first, with the picture's clear colour and items over it, so the picture stays as it is.
    std::vector<DrawItem> surroundings;
    // The active scene: pictures not seen in the first frame of another scene can be let go.
    std::string scene;

    friend bool operator==(const DrawList&, const DrawList&) = default;
};

// Whether the two frames differ at most in their ambient items.
bool sameApartFromAmbient(const DrawList& a, const DrawList& b);

}  // namespace tt
