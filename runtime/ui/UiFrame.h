#pragma once
#include "runtime/render/Camera.h"
#include "runtime/render/DrawList.h"

namespace tt {

// Appends the UI of every active canvas, in scene (hierarchy) order, as seen by `camera`: an Image
// or Rect item per UIImage (its fill shown through u0/v0/u1/v1 and a quad shrunk to match) and a
// Text item per UIText. Call it after the world items, so the UI lies over the world. Canvases are
// moved onto `camera` first. Geometry is in picture pixels of Camera::screenSize(), origin top-left.
void appendUi(DrawList& list, const Camera& camera);

}  // namespace tt
