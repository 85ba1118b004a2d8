#pragma once
#include <limits>

#include "runtime/core/Math.h"

namespace tt {

class Collider;

constexpr float kUnlimited = std::numeric_limits<float>::infinity();

// A half-line from origin along direction (kept at unit length by the ray casts).
struct Ray {
    Vec3 origin;
    Vec3 direction{0, 0, 1};
    Vec3 at(float distance) const { return origin + direction * distance; }
};

// Where a ray first meets a collider.
struct RaycastHit {
    Collider* collider = nullptr;
    float distance = 0;
    Vec3 point;
};

}  // namespace tt
