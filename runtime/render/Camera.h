#pragma once
#include "runtime/core/Component.h"
#include "runtime/core/Math.h"

namespace tt {

// An orthographic camera looking down +z from its object. Screen points are in pixels, origin bottom-left.
class Camera : public Component {
public:
    float orthographicSize = 5;
    float aspect = 1.7708334f;  // width / height of the picture it makes

    float getOrthographicSize() const { return orthographicSize; }
    void setOrthographicSize(float s) { orthographicSize = s; }

    // The screen the picture is shown on, in pixels (set by the platform; kDefaultScreen until then).
    static constexpr Vec2 kDefaultScreen{1280, 723};
    static Vec2 screenSize();
    static void setScreenSize(Vec2 pixels);
    // The camera tagged "MainCamera" that is active, else the first active camera.
    static Camera* main();

    Vec3 screenToWorld(Vec3 screen) const;
    Vec3 worldToScreen(Vec3 world) const;
    // World-space rectangle the camera sees.
    Bounds viewBounds() const;

protected:
    void attach() override;
    void detach() override;
};

}  // namespace tt
