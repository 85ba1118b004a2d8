#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "runtime/render/DrawList.h"
#include "runtime/render/PictureAlpha.h"

namespace tt {

class GameObject;

// How much of an object's picture a child can see in a frame.
struct Sighting {
    bool drawn = false;     // its picture is in the frame at all
    float seen = 0;         // shares of its picture, 0..1: seen + offScreen + covered = 1 when drawn
    float offScreen = 0;
    float covered = 0;
    std::uint64_t coveredMostBy = 0;  // the object whose pictures hide most of it, and how much
    float coveredMost = 0;
};

// A point of a picture counts as hidden under a picture whose alpha there (its colour's alpha times
// its pixel's) is at least this.
inline constexpr float kOpaqueEnough = 0.75f;

// The picture `image` drawn for `object` in `frame` (its sprite's or UI image's), sampled over the part it shows:
// a point of it is seen when it lies inside the picture area and no picture drawn later (not text,
// nor the object's own or its descendants') is opaque enough there. Pixel alpha comes from `alpha`
// (its own too: transparent pixels are not part of it); without it a picture counts as its whole
// rectangle.
using AlphaSource = std::function<std::shared_ptr<const AlphaMask>(const std::string& imageId)>;
Sighting sight(const DrawList& frame, const GameObject& object, const std::string& image, const AlphaSource& alpha);

}  // namespace tt
