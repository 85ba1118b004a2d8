#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "runtime/core/GameObject.h"
#include "runtime/physics/Collider.h"
#include "runtime/physics/Ray.h"

namespace tt {

class Camera;

// Questions about the colliders in the world (enabled, on active objects, not waiting to be destroyed).
class Physics {
public:
    // The front-most hit: the smallest distance along the ray. At equal distance the collider whose object's
    // sprite is drawn in front wins (sorting layer, then sorting order), then the later one in scene order.
    static std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance = kUnlimited);
    static std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance = kUnlimited);
    // The ray from the camera (at its depth) through a screen point, looking down +z.
    static Ray screenRay(const Camera& camera, Vec2 screen);
    // raycast(screenRay(main camera, screen)); nothing without a main camera.
    static std::optional<RaycastHit> raycastFromScreen(Vec2 screen, float maxDistance = kUnlimited);
    // Colliders whose world box holds the point in XY, in the order they joined.
    static std::vector<Collider*> overlapPoint(Vec2 point);

    // How the render module ranks sorting layers (back to front). Until set, every layer ranks the same.
    static void setSortingLayerRank(std::function<int(const std::string&)> rank);
    // True when a's sprite is drawn in front of b's (objects without a sprite count as layer "Default", order 0).
    static bool drawnInFront(const GameObject& a, const GameObject& b);
};

// The object or one of its parents waits for the end-of-frame destroy.
bool beingDestroyed(const GameObject& object);

}  // namespace tt
