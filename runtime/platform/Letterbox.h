#pragma once
#include "runtime/core/Math.h"

namespace tt {

// The camera's fixed picture shape (width / height).
constexpr float kPictureAspect = 1.7708334f;

// Where the picture lies inside a window, in window pixels (origin top-left).
struct ViewRect {
    float x = 0, y = 0, w = 0, h = 0;
    friend bool operator==(const ViewRect&, const ViewRect&) = default;
};

// The largest rectangle of the given aspect centred in the window: bars left/right or top/bottom.
ViewRect letterbox(Vec2 windowSize, float aspect);

// Window pixel (origin top-left, y down) -> picture pixel (origin bottom-left, y up), and back.
// Points in the bars map outside 0..picture size, so a drag that leaves the picture keeps moving.
Vec2 windowToPicture(Vec2 windowPixel, Vec2 windowSize, float aspect);
Vec2 pictureToWindow(Vec2 picturePixel, Vec2 windowSize, float aspect);

}  // namespace tt
