/*
 * Canvases sign up in the engine's roster while attached, and once per frame the system walks that
 * roster and puts the outermost ones on the main camera.
 */
#include "runtime/ui/Canvas.h"

#include "runtime/core/GameObject.h"
#include "runtime/render/Camera.h"

namespace tt {

// follow() multiplies from this saved scale; using the current one would compound the zoom every
// frame.
void Canvas::awake() { baseScale_ = gameObject().localScale(); }

void Canvas::follow(const Camera& camera) {
    GameObject& o = gameObject();
    Vec3 centre = camera.gameObject().position();
    o.setPosition({centre.x, centre.y, o.position().z});
    float zoom = referenceSize > 0 ? camera.orthographicSize / referenceSize : 1;
    o.setLocalScale(baseScale_ * zoom);
}

void Canvas::attach() {
    Component::attach();
    engine().roster<Canvas>().add(this);
}

void Canvas::detach() {
    engine().roster<Canvas>().remove(this);
    Component::detach();
}

void followCamera(const Camera& camera) {
    for (Canvas* c : engine().roster<Canvas>().items) {
        // A nested canvas already inherits its ancestor's position and zoom, so following too
        // would apply the zoom twice.
        GameObject* parent = c->gameObject().parent();
        if (c->isActiveAndEnabled() && !(parent && parent->getInParent<Canvas>())) c->follow(camera);
    }
}

void CanvasSystem::frame() {
    if (Camera* cam = Camera::main()) followCamera(*cam);
}

}  // namespace tt
