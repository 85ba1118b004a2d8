#pragma once
#include "runtime/core/Component.h"
#include "runtime/core/Event.h"

namespace game {

class LaundryScene;

// A screwdriver seen head-on that the player turns by circling the pointer around it. Progress is
// counted in frames: each frame in which the pointer lies up to 180 degrees ahead of the handle (ahead
// is anticlockwise for "screwdriver front", clockwise for the nut handles, whose target is mirrored)
// grows the front handle by 0.01, jolting the broken door at three scales, or shrinks a nut handle by
// 0.01 until the nut is tight. It takes the pointer through its 2D circle collider; the settings panel
// does not gate it.
class handleRotation : public tt::Behaviour {
public:
    tt::Event<> ActionDownEvent, ActionMoveEvent, ActionUpEvent;
    float baseAngle = 0;
    LaundryScene* GetVariables = nullptr;

    bool takesPointer() const override { return true; }
    void onPointerDown() override { ActionDownEvent.raise(); }
    void onPointerDrag() override;
    void onPointerUp() override { ActionUpEvent.raise(); }

    // The signed shortest turn from the angle `from` to `to`, in degrees, in (-180, 180].
    static float shortestTurn(float from, float to);

protected:
    void awake() override;
    void start() override;

private:
    bool isFront() const;
    void grow(float target);
    void shrink(float target);
};

}  // namespace game
