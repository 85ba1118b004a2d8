#pragma once
#include "runtime/core/Math.h"
#include "runtime/render/Camera.h"
#include "runtime/render/DrawList.h"

namespace tt {

// The world part of a frame: every active sprite with a picture and every live particle, ordered by
// sorting layer, then sorting order, then scene order (depth-first through the active scene, then the
// kept objects), projected by the camera into a picture of `pixels` (origin top-left, y down).
// Items wholly outside the picture are left out. The UI appends its items to the returned list; the
// view rectangle is left for the platform to letterbox.
class FrameBuilder {
public:
    static DrawList build(const Camera& camera, Vec2 pixels);
};

}  // namespace tt
