/*
 * Fits a picture of fixed shape into a window and converts points between the two by shifting past
 * the bars and flipping y.
 */
#include "runtime/platform/Letterbox.h"

namespace tt {

ViewRect letterbox(Vec2 windowSize, float aspect) {
    if (windowSize.x <= 0 || windowSize.y <= 0 || aspect <= 0) return {};
    // Full width is tried first. A 1000 x 400 window at aspect 2 would need height 500, so height
    // becomes 400, width 800, and 100 pixels remain on each side.
    float w = windowSize.x, h = windowSize.x / aspect;
    if (h > windowSize.y) {
        h = windowSize.y;
        w = windowSize.y * aspect;
    }
    return {(windowSize.x - w) * 0.5f, (windowSize.y - h) * 0.5f, w, h};
}

Vec2 windowToPicture(Vec2 p, Vec2 windowSize, float aspect) {
    ViewRect v = letterbox(windowSize, aspect);
    return {p.x - v.x, v.h - (p.y - v.y)};
}

Vec2 pictureToWindow(Vec2 p, Vec2 windowSize, float aspect) {
    ViewRect v = letterbox(windowSize, aspect);
    return {p.x + v.x, v.y + v.h - p.y};
}

}  // namespace tt
