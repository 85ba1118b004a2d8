#pragma once
#include "runtime/render/DrawList.h"

namespace tt {

// Leaves out of a finished frame what cannot be seen, so it is neither decoded nor drawn: items with
// no opacity, pictures and rectangles wholly outside the picture area, and everything under the
// topmost opaque picture or rectangle that covers the whole area.
void dropUnseen(DrawList& frame);

}  // namespace tt
