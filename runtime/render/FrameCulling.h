#pragma once
#include "runtime/render/DrawList.h"

namespace tt {

// Leaves out of a finished frame what cannot be seen, so it is neither decoded nor drawn: items with
// no opacity, pictures and rectangles wholly outside the picture area, and everything under the
// topmost opaque picture or rectangle that covers the whole area.
void dropUnseen(DrawList& frame);

// Whether the item, unturned, shows over the whole area (of picture pixels from 0,0).
bool coversArea(const DrawItem& item, Vec2 area);
// Whether the item is an opaque picture or rectangle that covers the whole area.
bool hidesAllUnder(const DrawItem& item, Vec2 area);

}  // namespace tt
