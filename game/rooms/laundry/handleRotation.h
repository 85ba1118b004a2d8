#pragma once
#include "game/rooms/common/DragFrame.h"
#include "game/rooms/common/Feedback.h"

namespace game {

class LaundryScene;

// A screwdriver seen head-on that the player turns by circling the pointer around it. Progress is
// counted in frames: each frame in which the pointer lies up to 180 degrees ahead of the handle (ahead
// is anticlockwise for "screwdriver front", clockwise for the nut handles, whose target is mirrored)
// grows the front handle by 0.01, jolting the broken door at three scales, or shrinks a nut handle by
// 0.01 until the nut is tight. It takes the pointer through its 2D circle collider, is not gated by
// the settings panel, does not follow the pointer and goes nowhere on release.
class handleRotation : public DragFrame {
public:
    static constinit inline tt::Names names{"handleRotation", &DragFrame::names, &feedback::names};
    float baseAngle = 0;

    handleRotation();
    LaundryScene* GetVariables() const;

    // The signed shortest turn from the angle `from` to `to`, in degrees, in (-180, 180].
    static float shortestTurn(float from, float to);

protected:
    void itemDrag(bool counts) override;

private:
    bool isFront() const;
    void grow(float target);
    void shrink(float target);
};

}  // namespace game
