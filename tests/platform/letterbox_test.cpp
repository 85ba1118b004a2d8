/*
 * Checks that a picture of fixed aspect ratio is centred in a window, and that points convert
 * between window pixels and picture pixels. One table of worked pairs feeds both conversions, so a
 * pair has to hold forwards and backwards. Window y grows downwards and picture y upwards, so the
 * expected values flip y as well as take off the bars.
 */
#include <gtest/gtest.h>

#include "runtime/platform/Letterbox.h"

using namespace tt;

namespace {

struct MappingCase {
    const char* name;
    Vec2 window;
    Vec2 windowPixel;
    Vec2 picturePixel;  // origin bottom-left
};

// Picture 1280 x 722.8235 in windows of other shapes.
constexpr float kH = 1280 / kPictureAspect;

// Picture pixels are counted at the size shown in the window, not scaled back to 1280: the
// 2200-wide window leaves bars of (2200 - 1920) / 2 = 140, so window x 1100 becomes 960. Points in
// a bar are not clamped: x 50 beside a 100-pixel bar gives -50.
const MappingCase kCases[] = {
    {"exact fit, top-left corner", {1280, kH}, {0, 0}, {0, kH}},
    {"exact fit, bottom-right corner", {1280, kH}, {1280, kH}, {1280, 0}},
    {"exact fit, centre", {1280, kH}, {640, kH / 2}, {640, kH / 2}},
    {"pillarbox: window wider", {1480, kH}, {100, 0}, {0, kH}},
    {"pillarbox: centre", {1480, kH}, {740, kH / 2}, {640, kH / 2}},
    {"pillarbox: in the left bar", {1480, kH}, {50, 10}, {-50, kH - 10}},
    {"letterbox: window taller", {1280, kH + 200}, {0, 100}, {0, kH}},
    {"letterbox: bottom of the picture", {1280, kH + 200}, {1280, kH + 100}, {1280, 0}},
    {"letterbox: in the bottom bar", {1280, kH + 200}, {640, kH + 150}, {640, -50}},
    {"scaled up 1.5x, pillarbox", {2200, 1.5f * kH}, {(2200 - 1920) / 2.0f + 960, 0}, {960, 1.5f * kH}},
};

TEST(Letterbox, PicturePlacementInWindows) {
    EXPECT_EQ(letterbox({1280, kH}, kPictureAspect), (ViewRect{0, 0, 1280, kH}));
    ViewRect wide = letterbox({2000, 723}, kPictureAspect);
    EXPECT_NEAR(wide.w, 723 * kPictureAspect, 1e-3);
    EXPECT_NEAR(wide.x, (2000 - wide.w) / 2, 1e-3);
    EXPECT_FLOAT_EQ(wide.y, 0);
    ViewRect tall = letterbox({800, 800}, kPictureAspect);
    EXPECT_FLOAT_EQ(tall.w, 800);
    EXPECT_NEAR(tall.h, 800 / kPictureAspect, 1e-3);
    EXPECT_NEAR(tall.y, (800 - tall.h) / 2, 1e-3);
    EXPECT_EQ(letterbox({0, 0}, kPictureAspect), ViewRect{});
}

TEST(Letterbox, PointerMapsThroughTheBarsBothWays) {
    for (const MappingCase& c : kCases) {
        SCOPED_TRACE(c.name);
        Vec2 p = windowToPicture(c.windowPixel, c.window, kPictureAspect);
        EXPECT_NEAR(p.x, c.picturePixel.x, 1e-3);
        EXPECT_NEAR(p.y, c.picturePixel.y, 1e-3);
        Vec2 back = pictureToWindow(c.picturePixel, c.window, kPictureAspect);
        EXPECT_NEAR(back.x, c.windowPixel.x, 1e-3);
        EXPECT_NEAR(back.y, c.windowPixel.y, 1e-3);
    }
}

}  // namespace
