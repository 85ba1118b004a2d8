#pragma once
#include "runtime/core/Component.h"
#include "runtime/core/Math.h"

namespace game {

// A plain drag with no room logic: the item rides the pointer ray at its distance from the camera
// and always goes back to where it started when let go.
class DragDrop : public tt::Behaviour {
public:
    bool dragging = false;
    float distance = 0;
    tt::Vec3 pos;

    bool takesPointer() const override { return true; }
    void onPointerDown() override;
    void onPointerDrag() override;
    void onPointerUp() override;

protected:
    void start() override;
    void update() override;
};

}  // namespace game
