#pragma once
#include "runtime/core/Component.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Math.h"

namespace tt {

class Camera;

// The root of a UI tree (UIText, UIImage, UIButton below it). A canvas sits over the world: it keeps
// its object at the camera's centre and scales it with the camera's zoom, so its elements are laid
// out in world units of the camera's view (one unit = one world unit at `referenceSize`) and stay put
// on screen. Because the elements really are in the world there, pointer hits and drawing use the
// same coordinates as everything else. A canvas belongs on a root object.
class Canvas : public Component {
public:
    // Camera orthographic size at which the canvas has its own scale; 0 keeps the scale fixed.
    float referenceSize = 5;

    // Moves the canvas object to the camera's centre (keeping its z) and applies the zoom factor.
    void follow(const Camera& camera);

protected:
    void awake() override;
    void attach() override;
    void detach() override;

private:
    Vec3 baseScale_{1, 1, 1};
};

// Keeps every active root canvas on the main camera before pointers are routed (Phase::Input).
class CanvasSystem : public System {
public:
    void frame() override;
};

// Moves every active root canvas onto the camera.
void followCamera(const Camera& camera);

}  // namespace tt
