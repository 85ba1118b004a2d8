#pragma once
#include <map>
#include <string>
#include <vector>

#include "runtime/render/DrawList.h"

namespace tt {

// The window around the picture, in picture pixels (origin at the picture's top-left, y down): from
// (left, top) to (right, bottom), with the picture at 0..picture size inside it.
struct WindowAround {
    float left = 0, top = 0, right = 0, bottom = 0;
};

// What a window wider or taller than the picture shows beside it: the frame's backdrop (the topmost
// opaque picture or rectangle over the whole picture) carried on past the picture's edges, each
// edge's colours stretched outwards, with the art the build made around it over them where it has some;
// over it, in their order, every rectangle or picture over the backdrop that covers the whole
// picture (a dimming layer) carried on the same way, and the art around every other picture that
// has some, as far as it reaches. The items lie in the part of the window outside the picture,
// reaching a little into it and past the window's edges so no seam shows. Nothing when the window is
// the picture's shape; rectangles of the frame's clear colour when it has no backdrop.
std::vector<DrawItem> surroundingsOf(const DrawList& frame, WindowAround window);

// For each picture the surroundings show, the item showing it least magnified: a stretched edge is
// magnified far more than the picture it continues, so the size of the picture that item asks for
// serves them all.
std::map<std::string, const DrawItem*> sizingItems(const std::vector<DrawItem>& surroundings);

}  // namespace tt
