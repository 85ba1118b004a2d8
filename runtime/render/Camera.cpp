/*
 * Maps between screen pixels and world units by scaling linearly between one screen size shared by
 * all cameras and the rectangle from viewBounds. Attached cameras sit in the engine's roster,
 * which main searches on each call.
 */
#include "runtime/render/Camera.h"

#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"

namespace tt {
namespace {
Vec2 screenPixels = Camera::kDefaultScreen;
}

Vec2 Camera::screenSize() { return screenPixels; }
void Camera::setScreenSize(Vec2 pixels) { screenPixels = pixels; }

Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* c : engine().roster<Camera>().items) {
        if (!c->isActiveAndEnabled()) continue;
        if (c->gameObject().tag == "MainCamera") return c;
        if (!first) first = c;
    }
    return first;
}

Bounds Camera::viewBounds() const {
    Vec3 p = gameObject().position();
    // orthographicSize is half the height: at 5 the view is 10 units high, and an aspect of 2
    // would make it 20 wide. The object's rotation plays no part.
    float h = orthographicSize, w = orthographicSize * aspect;
    return {{p.x - w, p.y - h, p.z}, {p.x + w, p.y + h, p.z}};
}

Vec3 Camera::screenToWorld(Vec3 s) const {
    Vec2 px = screenPixels;
    Bounds v = viewBounds();
    // The z given is a distance from the camera, so 0 lands on the camera's own plane.
    return {v.min.x + s.x / px.x * (v.max.x - v.min.x), v.min.y + s.y / px.y * (v.max.y - v.min.y),
            gameObject().position().z + s.z};
}

Vec3 Camera::worldToScreen(Vec3 w) const {
    Vec2 px = screenPixels;
    Bounds v = viewBounds();
    return {(w.x - v.min.x) / (v.max.x - v.min.x) * px.x, (w.y - v.min.y) / (v.max.y - v.min.y) * px.y,
            w.z - gameObject().position().z};
}

void Camera::attach() {
    Component::attach();
    engine().roster<Camera>().add(this);
}

void Camera::detach() {
    engine().roster<Camera>().remove(this);
    Component::detach();
}

}  // namespace tt
