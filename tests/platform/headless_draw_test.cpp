/*
 * These tests draw frames through HeadlessPlatform on SDL's dummy video driver and judge them by
 * the pixels of the saved screenshot. The fixture writes a small asset tree, loads its manifest
 * into ImageLibrary and builds a platform; a test then puts quads, pictures or text into a
 * DrawList, presents it, and samples the PNG read back as a Shot. ImageLibrary and Log are shared
 * by the whole process, so a test that rewrites the manifest must load it again, and one that
 * counts warnings relies on the log having been cleared first.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>
#include <zlib.h>

#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"
#include "runtime/platform/headless/HeadlessPlatform.h"
#include "runtime/render/Camera.h"
#include "runtime/render/ImageLibrary.h"
#include "runtime/render/Surroundings.h"
#include "runtime/services/Application.h"
#include "tests/platform/PlatformTestSupport.h"

using namespace tt;
using namespace tt::testing;

namespace {

constexpr Rgb kYellow{255, 255, 0}, kMagenta{255, 0, 255}, kWhite{255, 255, 255}, kBlack{0, 0, 0};
// What kGreyClear reads back as: 0.2 * 255 = 51 in each channel.
constexpr Rgb kGrey{51, 51, 51};
constexpr Color kGreyClear{0.2f, 0.2f, 0.2f, 1};

// Pictures live in a temporary asset tree: art/manifest.json names them as the build would.
DrawItem image(const std::string& id, Vec2 origin, Vec2 axisU, Vec2 axisV) {
    // The picture's u runs from origin along axisU and its v along axisV, so the far corner is
    // origin + axisU + axisV. A negative or turned axis mirrors or rotates it: origin x 1000 with
    // axisU {-400, 0} covers x 600..1000.
    DrawItem item;
    item.kind = DrawItem::Kind::Image;
    item.image = id;
    item.origin = origin;
    item.axisU = axisU;
    item.axisV = axisV;
    return item;
}

struct HeadlessDrawTest : ::testing::Test {
    TempDir dir;
    // Declared after dir, so it is destroyed before the asset tree it draws from.
    std::unique_ptr<HeadlessPlatform> platform;

    void SetUp() override {
        // SDL reads this variable when its video starts, so it must be set before the platform is
        // built. The final 1 replaces a value the environment already has.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        // The two halves differ in colour, so one sample tells which end of u lies at a point.
        writePng(dir.file("art/test/arrow.png"), 8, 4, [](int x, int) { return x < 4 ? kYellow : kMagenta; });
        // Sizes here are in units, not pixels: the 8 x 4 file is a picture of 2 x 1. No file is
        // written for "test/gone", because the tests of missing pictures need an entry that leads
        // nowhere.
        dir.write("art/manifest.json", R"({
            "test/arrow": {"file": "art/test/arrow.png", "width": 2, "height": 1},
            "test/gone": {"file": "art/test/gone.png", "width": 1, "height": 1}
        })");
        ImageLibrary::instance().load(dir.path());
        platform = std::make_unique<HeadlessPlatform>("");
        // Cleared last, so that lines logged while setting up do not enter a test's counts.
        Log::clear();
    }

    // Presents the frame and reads the screenshot back from disk.
    std::unique_ptr<Shot> shoot(const DrawList& frame) {
        platform->present(frame);
        // Every call writes the same file, so a later shot replaces an earlier one on disk.
        const std::string path = dir.file("shot.png");
        // An ASSERT cannot be used here, since it returns no value from a function that must
        // return one. After a failure the Shot is still made, and callers check ok().
        EXPECT_TRUE(platform->screenshot(path));
        return std::make_unique<Shot>(path);
    }

    // The picture filling the view of a window wider than the picture's aspect, with what lies
    // around it drawn beside it.
    DrawList fillingAWideWindow(const std::string& picture) {
        // The new size stays on the platform after this returns, so a test can ask viewRect()
        // again for the same view.
        platform->setWindowSize({2000, 723});
        const ViewRect view = platform->viewRect();
        DrawList frame = listOf({image(picture, {0, 0}, {view.w, 0}, {0, view.h})});
        frame.windowSize = {view.w, view.h};
        // The window's edges as seen from the view, whose left edge is 0: the window starts at
        // -view.x and ends at 2000 - view.x.
        frame.surroundings = surroundingsOf(frame, {-view.x, 0, 2000 - view.x, 723});
        return frame;
    }

    // Items keep the order given, which is the order they are drawn in. The default clear is a
    // grey that none of the test pictures contains, so a spot left undrawn cannot pass for a
    // picture.
    static DrawList listOf(std::vector<DrawItem> items, Color clear = kGreyClear) {
        DrawList list;
        list.clear = clear;
        list.items = std::move(items);
        return list;
    }
};

TEST_F(HeadlessDrawTest, LaterItemsDrawOverEarlierOnes) {
    auto shot = shoot(listOf({quad(DrawItem::Kind::Rect, 100, 100, 200, 200, {1, 0, 0, 1}),
                              quad(DrawItem::Kind::Rect, 200, 200, 200, 200, {0, 1, 0, 1})}));
    ASSERT_TRUE(shot->ok());
    // No size was set, so this is the window the platform starts with.
    EXPECT_EQ(shot->width(), 1280);
    EXPECT_EQ(shot->height(), 723);
    EXPECT_TRUE(near(shot->at(150, 150), {255, 0, 0}));
    // Red covers 100..300 and green 200..400 both ways, so (250, 250) lies in both and must show
    // the later one.
    EXPECT_TRUE(near(shot->at(250, 250), {0, 255, 0}));
    EXPECT_TRUE(near(shot->at(350, 350), {0, 255, 0}));
    EXPECT_TRUE(near(shot->at(50, 50), kGrey));
}

TEST_F(HeadlessDrawTest, PicturesFollowTheirQuadMirroredRotatedAndFilled) {
    DrawItem filled = image("test/arrow", {100, 400}, {400, 0}, {0, 200});
    // Cutting u also cuts the quad and does not squeeze the picture: u 0..0.5 of an axis 400 long
    // fills x 100..300, which leaves (400, 500) in the clear colour.
    filled.u1 = 0.5f;
    auto shot = shoot(listOf({
        image("test/arrow", {100, 100}, {400, 0}, {0, 200}),    // as made
        image("test/arrow", {1000, 100}, {-400, 0}, {0, 200}),  // mirrored: spans x 600..1000
        image("test/arrow", {1200, 400}, {0, 200}, {-100, 0}),  // turned a quarter: u runs down
        filled,                                                 // left half only
    }));
    ASSERT_TRUE(shot->ok());
    EXPECT_TRUE(near(shot->at(140, 200), kYellow));
    EXPECT_TRUE(near(shot->at(460, 200), kMagenta));
    // Here u is (1000 - 640) / 400 = 0.9, in the magenta half although it is the left side on
    // screen.
    EXPECT_TRUE(near(shot->at(640, 200), kMagenta));
    EXPECT_TRUE(near(shot->at(960, 200), kYellow));
    // The turned picture covers x 1100..1200 and y 400..600, so y 420 is u 0.1 and y 580 is u 0.9.
    EXPECT_TRUE(near(shot->at(1150, 420), kYellow));
    EXPECT_TRUE(near(shot->at(1150, 580), kMagenta));
    EXPECT_TRUE(near(shot->at(200, 500), kYellow));
    EXPECT_TRUE(near(shot->at(400, 500), kGrey));
}

TEST_F(HeadlessDrawTest, HalfTransparentRedBlendsOverBlue) {
    auto shot = shoot(listOf({quad(DrawItem::Kind::Rect, 100, 100, 300, 300, {0, 0, 1, 1}),
                              quad(DrawItem::Kind::Rect, 200, 200, 300, 300, {1, 0, 0, 0.5f})}));
    ASSERT_TRUE(shot->ok());
    EXPECT_TRUE(near(shot->at(150, 150), {0, 0, 255}));
    // Half of red plus half of blue is 127.5 in each of the two channels; near() takes up the
    // rounding.
    EXPECT_TRUE(near(shot->at(300, 300), {128, 0, 128}));
    // Past the blue square the same red mixes with the clear grey: (255 + 51) / 2 = 153 red and 51
    // / 2 = 25 for the others.
    EXPECT_TRUE(near(shot->at(450, 450), {(255 + 51) / 2, 51 / 2, 51 / 2}));
}

TEST_F(HeadlessDrawTest, BarsAreBlackAroundThePictureAndCameraSeesThePictureSize) {
    platform->setWindowSize({2000, 723});
    const ViewRect view = platform->viewRect();
    EXPECT_NEAR(view.w, 723 * kPictureAspect, 0.01);
    // Checked before any frame is presented: setting the window size alone must bring the camera
    // up to date.
    EXPECT_EQ(Camera::screenSize(), (Vec2{view.w, view.h}));
    EXPECT_FLOAT_EQ(platform->viewWidth(), view.w);
    // A picture item at the picture's left edge lands right of the bar.
    auto shot = shoot(listOf({quad(DrawItem::Kind::Rect, 0, 0, 50, 50, {1, 0, 0, 1})}, {1, 1, 1, 1}));
    ASSERT_TRUE(shot->ok());
    EXPECT_EQ(shot->width(), 2000);
    const int left = int(view.x);
    // The clear colour is white in this frame, so black here shows that clearing stops at the
    // view's edges. Row 361 is the middle of the 723 rows.
    EXPECT_TRUE(near(shot->at(5, 361), kBlack));
    EXPECT_TRUE(near(shot->at(left - 5, 361), kBlack));
    EXPECT_TRUE(near(shot->at(left + 5 + 50, 361), kWhite));
    EXPECT_TRUE(near(shot->at(left + 10, 10), {255, 0, 0}));
    EXPECT_TRUE(near(shot->at(1994, 361), kBlack));

    // This window is too narrow for the picture's aspect, so the bars move to the top and bottom.
    platform->setWindowSize({800, 800});
    auto tall = shoot(listOf({}, {1, 1, 1, 1}));
    EXPECT_TRUE(near(tall->at(400, 10), kBlack));
    EXPECT_TRUE(near(tall->at(400, 400), kWhite));
    EXPECT_TRUE(near(tall->at(400, 790), kBlack));
}

// What lies around the picture is drawn across the window under it: the picture stays as it was,
// also where a surrounding reaches into it, and a stretched edge of a picture the frame shows is
// drawn from that picture.
TEST_F(HeadlessDrawTest, SurroundingsFillTheWindowUnderThePicture) {
    platform->setWindowSize({2000, 723});
    const ViewRect view = platform->viewRect();
    DrawList frame = listOf({image("test/arrow", {0, 0}, {view.w, 0}, {0, view.h}),
                             quad(DrawItem::Kind::Rect, 0, 0, 50, 50, {1, 0, 0, 1})});
    // The strip starts 2 px inside the picture's right edge and has to end 2 px past the window's,
    // so that no seam shows at either side.
    DrawItem edge = image("test/arrow", {view.w - 2, 0}, {0, 0}, {0, view.h});
    edge.u0 = 0.9f, edge.u1 = 0.95f;
    // An axis spans the whole of u 0..1, so the strip's width is divided by the share of u it
    // shows. With a bar of 360 px the strip is 364 px wide and the axis is 364 / 0.05 = 7280.
    edge.axisU = {(2000 - view.x - view.w + 4) / (edge.u1 - edge.u0), 0};
    // Moves the origin back so that u0, not 0, falls on view.w - 2. With the axis of 7280 that is
    // 6552 px further left.
    edge.origin.x = view.w - 2 - edge.u0 * edge.axisU.x;
    // The blue runs from 2 px outside the window to 10 px inside the picture. The samples at left
    // + 5 fall on that overlap and must still show the frame's own items.
    frame.surroundings = {quad(DrawItem::Kind::Rect, -view.x - 2, -2, view.x + 12, view.h + 4, {0, 0, 1, 1}), edge};
    auto shot = shoot(frame);
    ASSERT_TRUE(shot->ok());
    const int left = int(view.x), right = int(view.x + view.w);
    EXPECT_TRUE(near(shot->at(0, 0), {0, 0, 255}));
    EXPECT_TRUE(near(shot->at(left - 1, 700), {0, 0, 255}));
    EXPECT_TRUE(near(shot->at(left + 5, 10), {255, 0, 0}));
    EXPECT_TRUE(near(shot->at(left + 5, 361), kYellow));
    EXPECT_TRUE(near(shot->at(right - 5, 361), kMagenta));
    EXPECT_TRUE(near(shot->at(right + 5, 361), kMagenta));
    EXPECT_TRUE(near(shot->at(1999, 722), kMagenta));
}

// The art the build made around a backdrop is a picture the frame itself does not show: it is
// loaded for the surroundings and shows beside the frame where it lies.
TEST_F(HeadlessDrawTest, TheArtAroundTheBackdropShowsBesideTheFrame) {
    constexpr Rgb kCyan{0, 255, 255};
    writePng(dir.file("art/test/room.png"), 8, 4, [](int, int) { return kYellow; });
    // The art changes colour halfway, so the two bars must show different halves of it, and the
    // room is plain yellow, so any of it reaching over the room is seen.
    writePng(dir.file("art/test/room.around.png"), 16, 8, [](int x, int) { return x < 8 ? kCyan : kMagenta; });
    dir.write("art/manifest.json", R"({
        "test/room": {"file": "art/test/room.png", "width": 2, "height": 1,
                      "around": {"files": {"40": "art/test/room.around.png"}, "box": [-0.5, -0.5, 2, 2]}}
    })");
    // The platform already exists; loading the library again is enough for it to find the new
    // pictures.
    ImageLibrary::instance().load(dir.path());
    auto shot = shoot(fillingAWideWindow("test/room"));
    const ViewRect view = platform->viewRect();
    ASSERT_TRUE(shot->ok());
    const int left = int(view.x), right = int(view.x + view.w);
    EXPECT_TRUE(near(shot->at(0, 361), kCyan));
    EXPECT_TRUE(near(shot->at(left - 2, 10), kCyan));
    EXPECT_TRUE(near(shot->at(left + 2, 361), kYellow));
    EXPECT_TRUE(near(shot->at(right - 2, 361), kYellow));
    EXPECT_TRUE(near(shot->at(right + 2, 700), kMagenta));
    EXPECT_TRUE(near(shot->at(1999, 361), kMagenta));
}

// The stretched edges of a small picture (a dimmer, a few texels across) reach the window's edges on
// both sides: the band at its far edge lies in its last texel.
TEST_F(HeadlessDrawTest, TheStretchedEdgesOfASmallPictureReachTheWindowsEdges) {
    auto shot = shoot(fillingAWideWindow("test/arrow"));
    ASSERT_TRUE(shot->ok());
    EXPECT_TRUE(near(shot->at(0, 361), kYellow));
    // With 8 texels across, the last one covers u 0.875..1. A band reaching outside the picture's
    // texels would not give clean magenta here.
    EXPECT_TRUE(near(shot->at(1999, 361), kMagenta));
    EXPECT_TRUE(near(shot->at(1999, 722), kMagenta));
}

// A picture filling the view colours its last row and column, also where the view starts or ends
// at a fraction of a pixel (the clear colour must not show there).
TEST_F(HeadlessDrawTest, APictureFillingTheViewReachesItsLastRowAndColumn) {
    for (const Vec2 window : {Vec2{1024, 768}, Vec2{1000, 600}, Vec2{1283, 700}, Vec2{1280, 723}}) {
        platform->setWindowSize(window);
        const ViewRect view = platform->viewRect();
        const auto shot = shoot(listOf({image("test/arrow", {0, 0}, {view.w, 0}, {0, view.h})}));
        ASSERT_TRUE(shot->ok());
        // The view may start and end within a pixel, so its start and size are rounded to whole
        // pixels. A view at 11.6 that is 977.8 wide has its first column at 12 and its last at 12
        // + 978 - 1 = 989.
        const int x0 = int(std::lround(view.x)), y0 = int(std::lround(view.y));
        const int x1 = x0 + int(std::lround(view.w)) - 1, y1 = y0 + int(std::lround(view.h)) - 1;
        const std::string where = std::to_string(int(window.x)) + "x" + std::to_string(int(window.y));
        EXPECT_TRUE(near(shot->at(x0, y0), kYellow)) << where;
        EXPECT_TRUE(near(shot->at(x0, y1), kYellow)) << where;
        EXPECT_TRUE(near(shot->at(x1, y0), kMagenta)) << where;
        EXPECT_TRUE(near(shot->at(x1, y1), kMagenta)) << where;
    }
}

TEST_F(HeadlessDrawTest, BrokenPictureIsACheckerAndOneWarningNamingTheFile) {
    const DrawList frame = listOf({image("test/gone", {100, 100}, {400, 0}, {0, 400}),
                                   image("test/not-in-manifest", {600, 100}, {400, 0}, {0, 400})});
    // The frame is presented here and once more by shoot(), so a warning given on each draw would
    // be counted twice below.
    platform->present(frame);
    auto shot = shoot(frame);
    ASSERT_TRUE(shot->ok());
    // 4 x 4 cells of 100 px, magenta in the top-left corner.
    EXPECT_TRUE(near(shot->at(150, 150), kMagenta));
    EXPECT_TRUE(near(shot->at(250, 150), kWhite));
    EXPECT_TRUE(near(shot->at(250, 250), kMagenta));
    EXPECT_TRUE(near(shot->at(650, 150), kMagenta));
    EXPECT_TRUE(near(shot->at(750, 150), kWhite));
    const auto& lines = Log::lines();
    const auto warningsAbout = [&](const std::string& what) {
        return std::count_if(lines.begin(), lines.end(), [&](const LogLine& l) {
            return l.level == LogLevel::Warning && l.text.find(what) != std::string::npos;
        });
    };
    EXPECT_EQ(warningsAbout("art/test/gone.png"), 1);
    // A picture the manifest does not know has no file to name, so its warning carries the id
    // instead.
    EXPECT_EQ(warningsAbout("not-in-manifest"), 1);
}

// The smallest rectangle holding the lit (red > 128) pixels of an area: where the text sits.
struct Lit {
    // Both ends are inclusive: x1 and y1 are the last lit column and row.
    int x0, x1, y0, y1;
    bool any() const { return x0 <= x1; }
};
Lit litBox(const Shot& shot, int x0, int x1, int y0, int y1) {
    // Starts inside out, so the first lit pixel sets all four sides. If none is lit, an area of
    // 0..1280 leaves x0 at 1280 and x1 at 0, and any() is false. The area must be at least one
    // pixel wide for that to hold.
    Lit lit{x1, x0, y1, y0};
    // The area's far ends are exclusive, unlike those of the box returned.
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (shot.at(x, y).r > 128) {
                lit = {std::min(lit.x0, x), std::max(lit.x1, x), std::min(lit.y0, y), std::max(lit.y1, y)};
            }
    return lit;
}

DrawItem text(const std::string& s, float x, float y, float w, float h, DrawItem::Align align, float wrap = 0) {
    // Text is red because litBox looks at the red channel alone.
    DrawItem item = quad(DrawItem::Kind::Text, x, y, w, h, {1, 0, 0, 1});
    item.text = s;
    item.fontPixels = 48;
    item.align = align;
    item.wrapWidth = wrap;
    return item;
}

TEST_F(HeadlessDrawTest, TextIsAlignedInItsBoxInItsColour) {
    auto shot = shoot(listOf({text("Tidy", 100, 100, 600, 80, DrawItem::Align::Left),
                              text("Tidy", 100, 200, 600, 80, DrawItem::Align::Center),
                              text("Tidy", 100, 300, 600, 80, DrawItem::Align::Right)},
                             {0, 0, 0, 1}));
    ASSERT_TRUE(shot->ok());
    // Each search takes only the rows of one box, so the three lines cannot mix.
    const Lit left = litBox(*shot, 0, 1280, 100, 180), centre = litBox(*shot, 0, 1280, 200, 280),
              right = litBox(*shot, 0, 1280, 300, 380);
    ASSERT_TRUE(left.any()) << "no text drawn";
    EXPECT_LT(left.x0, 115);
    EXPECT_GT(right.x1, 685);
    // The box spans 100..700, so its middle is 400. The tolerances leave room for the blank
    // margins of the letters.
    EXPECT_NEAR((centre.x0 + centre.x1) / 2.0, 400, 8);
    EXPECT_NEAR(left.x1 - left.x0, right.x1 - right.x0, 2);
    EXPECT_NEAR((left.y0 + left.y1) / 2.0, 140, 8);
    // Includes the soft edges of the letters: red mixed with black may be darker but must not gain
    // green or blue. ASSERT stops at the first bad pixel instead of reporting thousands.
    for (int x = left.x0; x <= left.x1; ++x)
        for (int y = left.y0; y <= left.y1; ++y) {
            const Rgb p = shot->at(x, y);
            ASSERT_EQ(p.g, 0) << x << "," << y;
            ASSERT_EQ(p.b, 0) << x << "," << y;
        }
}

// Sizes that would take gigabytes to draw show the placeholder with one warning instead.
TEST_F(HeadlessDrawTest, HugeTextAndHugePicturesShowThePlaceholder) {
    // A valid header declaring 30000 x 30000 pixels, and no pixels.
    auto chunk = [](const std::string& type, const std::string& data) {
        // A PNG chunk is its length, type, data and CRC. The length counts the data alone while
        // the CRC covers type and data together, so those two are joined first.
        std::string body = type + data;
        const unsigned long crc = crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()));
        auto be32 = [](unsigned long v) {
            // PNG numbers have their highest byte first: 30000 is 0x7530 and becomes 0, 0, 0x75,
            // 0x30.
            return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
        };
        return be32(data.size()) + body + be32(crc);
    };
    // The length is given because the text holds zero bytes, and without it the string would end
    // at the first.
    const std::string header = std::string("\0\0\x75\x30\0\0\x75\x30\x08\x06\0\0\0", 13);
    const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", "") + chunk("IEND", "");
    dir.write("art/test/huge.png", png);
    dir.write("art/manifest.json", R"({"test/huge": {"file": "art/test/huge.png", "width": 1, "height": 1}})");
    ImageLibrary::instance().load(dir.path());
    DrawItem big = text("Tidy", 100, 100, 400, 400, DrawItem::Align::Left);
    big.fontPixels = 7200;
    DrawItem wide = text(std::string(3000, 'W'), 600, 100, 400, 400, DrawItem::Align::Left);
    // 500 is under the height limit of 512, so this text is refused for its overall size and not
    // for its letters; the one above fails on height alone.
    wide.fontPixels = 500;
    const DrawList frame = listOf({big, wide, image("test/huge", {100, 550}, {100, 0}, {0, 100})});
    // Drawn twice in all, so that the counts of 1 below also show that a refusal is remembered.
    platform->present(frame);
    auto shot = shoot(frame);
    ASSERT_TRUE(shot->ok());
    // The text's placeholder takes the text's red.
    EXPECT_TRUE(near(shot->at(125, 125), Rgb{255, 0, 0}));
    EXPECT_TRUE(near(shot->at(625, 125), Rgb{255, 0, 0}));
    EXPECT_TRUE(near(shot->at(105, 555), kMagenta));
    const auto& lines = Log::lines();
    const auto warnings = [&](const std::string& what) {
        return std::count_if(lines.begin(), lines.end(), [&](const LogLine& l) {
            return l.level == LogLevel::Warning && l.text.find(what) != std::string::npos;
        });
    };
    EXPECT_EQ(warnings("is 7200 pixels high, more than 512; showing a placeholder"), 1);
    EXPECT_EQ(warnings("larger than a text may be; showing a placeholder"), 1);
    EXPECT_EQ(warnings("art/test/huge.png (it declares 30000 x 30000 pixels, more than a picture may have)"), 1);
}

TEST_F(HeadlessDrawTest, TextBreaksAtSpacesAndNewlinesAndStaysCentredInItsBox) {
    // Box 100..1100 x 100..500, centre (600, 300).
    const std::string words = "mop the floor";
    auto oneLine = shoot(listOf({text(words, 100, 100, 1000, 400, DrawItem::Align::Center)}, {0, 0, 0, 1}));
    // The whole window is searched, so text that strays out of its box is measured too.
    const Lit single = litBox(*oneLine, 0, 1280, 0, 723);
    auto wrapped = shoot(listOf({text(words, 100, 100, 1000, 400, DrawItem::Align::Center, 120)}, {0, 0, 0, 1}));
    const Lit three = litBox(*wrapped, 0, 1280, 0, 723);
    auto broken = shoot(listOf({text("mop\nthe floor", 100, 100, 1000, 400, DrawItem::Align::Center)}, {0, 0, 0, 1}));
    const Lit two = litBox(*broken, 0, 1280, 0, 723);
    // A word wider than the wrap width keeps its line whole.
    auto longWord = shoot(listOf({text("dustbin", 100, 100, 1000, 400, DrawItem::Align::Center, 20)}, {0, 0, 0, 1}));
    const Lit whole = litBox(*longWord, 0, 1280, 0, 723);
    ASSERT_TRUE(single.any() && three.any() && two.any() && whole.any());

    // The height of the lit pixels of one line, not the distance between lines. The factors 1.5
    // and 2.5 below lie halfway between one, two and three lines.
    const int lineHeight = single.y1 - single.y0;
    EXPECT_GT(three.y1 - three.y0, 2.5 * lineHeight);  // "mop" / "the" / "floor"
    // The same 120 that was given as wrap width.
    EXPECT_LE(three.x1 - three.x0, 120);
    EXPECT_GT(two.y1 - two.y0, 1.5 * lineHeight);
    EXPECT_LT(two.y1 - two.y0, 2.5 * lineHeight);
    EXPECT_LT(whole.y1 - whole.y0, 1.5 * lineHeight);
    for (const Lit& block : {single, three, two, whole}) {
        EXPECT_NEAR((block.x0 + block.x1) / 2.0, 600, 10);
        // Looser than across, since the lit rows depend on which letters rise above or hang below
        // the line.
        EXPECT_NEAR((block.y0 + block.y1) / 2.0, 300, 15);
    }
}

TEST_F(HeadlessDrawTest, ParticlesWithoutAPictureAreSoftDots) {
    DrawItem dot = image(kSoftDotImage, {100, 100}, {200, 0}, {0, 200});
    dot.color = {1, 0, 0, 1};
    auto shot = shoot(listOf({dot}, {0, 0, 0, 1}));
    EXPECT_TRUE(near(shot->at(200, 200), {255, 0, 0}, 6));
    // The corner is about 134 px from the centre (95 both ways), outside a circle of radius 100
    // that touches the quad's sides.
    EXPECT_TRUE(near(shot->at(105, 105), {0, 0, 0}));
    // 10 px inside the top side, where the dot must be fading: neither gone nor full.
    const Rgb rim = shot->at(200, 110);
    EXPECT_GT(rim.r, 0);
    EXPECT_LT(rim.r, 200);
    // The dot has no manifest entry, and it must not be reported as a missing picture.
    EXPECT_FALSE(Log::contains(kSoftDotImage));
}

TEST_F(HeadlessDrawTest, ScreenshotToAnUnwritablePlaceFailsWithAnError) {
    platform->present(listOf({}));
    // The directories in this path do not exist, and a screenshot must not be taken as written
    // when they are missing.
    EXPECT_FALSE(platform->screenshot(dir.file("no/such/dir/shot.png")));
    EXPECT_TRUE(Log::contains("no/such/dir/shot.png"));
}

// Shots written in the background each keep the frame they were begun with; a failed one is
// reported when they are finished.
TEST_F(HeadlessDrawTest, BackgroundScreenshotsKeepTheirFramesAndReportFailures) {
    const Color colours[] = {{1, 1, 0, 1}, {1, 0, 1, 1}, {1, 1, 1, 1}, {0, 0, 0, 1}};
    const Rgb expected[] = {kYellow, kMagenta, kWhite, kBlack};
    for (int i = 0; i < 4; ++i) {
        platform->present(listOf({}, colours[i]));
        EXPECT_TRUE(platform->startScreenshot(dir.file("shot" + std::to_string(i) + ".png")));
    }
    // Starting succeeds even for a path that cannot be written; the failure comes out only at
    // finishScreenshots().
    EXPECT_TRUE(platform->startScreenshot(dir.file("no/such/dir/late.png")));
    // The log must still be silent here, so the report belongs to finishScreenshots() and does not
    // appear at some moment of the background work.
    EXPECT_FALSE(Log::contains("late.png"));
    EXPECT_FALSE(platform->finishScreenshots());
    EXPECT_TRUE(Log::contains("screenshot " + dir.file("no/such/dir/late.png") + " cannot be written"));
    for (int i = 0; i < 4; ++i) {
        Shot shot(dir.file("shot" + std::to_string(i) + ".png"));
        ASSERT_TRUE(shot.ok());
        // Compared exactly, because a frame overwritten by a later one would show that one's
        // colour.
        EXPECT_EQ(shot.at(640, 360), expected[i]) << i;
    }
    // A failure is reported once: with nothing new started, finishing again succeeds.
    EXPECT_TRUE(platform->finishScreenshots());
}

// Shots follow each other in frames of their own (copied into the frames of shots already written),
// also when the window changes size between them.
TEST_F(HeadlessDrawTest, EachShotShowsItsOwnFrameWhenShotsFollowEachOther) {
    // Equal sizes in a row let a frame be reused, and the changes down to 640 x 361 and back make
    // a frame of the wrong size show up.
    const Vec2 sizes[] = {{1280, 723}, {1280, 723}, {1280, 723}, {640, 361}, {640, 361}, {1280, 723}};
    constexpr int kColumns = 8, kRows = 4;
    const auto colour = [](int shot, int column, int row) {
        // Mixes the shot's number into every channel, so a cell left over from another shot
        // differs. Shot 5, column 7, row 3 gives red 410 % 256 = 154, green 255 and blue 439 % 256
        // = 183.
        return Rgb{(shot * 40 + column * 30) % 256, (row * 60 + shot * 15) % 256, (column * row * 9 + shot * 50) % 256};
    };
    for (int i = 0; i < 6; ++i) {
        platform->setWindowSize(sizes[i]);
        // Read after setWindowSize(), because the view's size follows the window.
        const float cellW = platform->viewWidth() / kColumns, cellH = platform->viewHeight() / kRows;
        DrawList frame;
        for (int row = 0; row < kRows; ++row)
            for (int column = 0; column < kColumns; ++column) {
                const Rgb c = colour(i, column, row);
                frame.items.push_back(quad(DrawItem::Kind::Rect, float(column) * cellW, float(row) * cellH, cellW, cellH,
                                           {float(c.r) / 255, float(c.g) / 255, float(c.b) / 255, 1}));
            }
        platform->present(frame);
        // Nothing is finished between the shots, so earlier ones may still be being written while
        // the next frame is drawn.
        EXPECT_TRUE(platform->startScreenshot(dir.file("follow" + std::to_string(i) + ".png")));
    }
    ASSERT_TRUE(platform->finishScreenshots());
    for (int i = 0; i < 6; ++i) {
        Shot shot(dir.file("follow" + std::to_string(i) + ".png"));
        ASSERT_TRUE(shot.ok());
        ASSERT_EQ(shot.width(), int(sizes[i].x));
        // Worked out anew for each shot, since the platform now knows only the last window size.
        const ViewRect view = letterbox(sizes[i], kPictureAspect);
        for (int row = 0; row < kRows; ++row)
            for (int column = 0; column < kColumns; ++column) {
                // Samples the middle of the cell, where rounding at the cell's borders cannot
                // matter.
                const int x = int(view.x + (float(column) + 0.5f) * view.w / kColumns);
                const int y = int(view.y + (float(row) + 0.5f) * view.h / kRows);
                EXPECT_EQ(shot.at(x, y), colour(i, column, row)) << "shot " << i << " at " << x << "," << y;
            }
    }
}

// "test/sized" comes in two sizes of other colours, so a screenshot shows which one was drawn.
struct SizedPictureTest : HeadlessDrawTest {
    void SetUp() override {
        // The base comes first: it builds the platform, and its manifest is then replaced by the
        // one below.
        HeadlessDrawTest::SetUp();
        writePng(dir.file("art/4/sized.png"), 4, 4, [](int, int) { return kYellow; });
        writePng(dir.file("art/40/sized.png"), 40, 40, [](int, int) { return kMagenta; });
        // The keys are pixels per unit, and the choice goes by them, not by the pixels in the
        // files. At 10 units a true size 4 would be 40 px wide, but one flat colour needs no more
        // than the 4 x 4 written here.
        dir.write("art/manifest.json", R"({
            "test/sized": {"files": {"4": "art/4/sized.png", "40": "art/40/sized.png"}, "width": 10, "height": 10}
        })");
        ImageLibrary::instance().load(dir.path());
    }
    // The picture drawn `side` pixels wide, in a frame of `scene`.
    std::unique_ptr<Shot> shootSized(float side, const std::string& scene = "A") {
        // The picture is 10 units wide, so side / 10 is the pixels a unit it is shown at: 40 gives
        // 4 and 300 gives 30.
        DrawList frame = listOf({image("test/sized", {0, 0}, {side, 0}, {0, side})});
        frame.scene = scene;
        return shoot(frame);
    }
};

TEST_F(SizedPictureTest, APictureIsDecodedInTheSmallestSizeSharpAtItsShownSize) {
    EXPECT_TRUE(near(shootSized(40)->at(20, 20), kYellow));     // 4 px a unit: the small one is enough
    EXPECT_TRUE(near(shootSized(300)->at(150, 150), kMagenta));  // 30 px a unit: the large one
    EXPECT_TRUE(near(shootSized(500)->at(250, 250), kMagenta));  // more than any: the largest
    // At 3.6 px a unit the small size would do, so magenta proves that the large one made by the
    // lines above is still in use. This check depends on their order.
    EXPECT_TRUE(near(shootSized(36)->at(18, 18), kMagenta));     // a size already made serves while close
}

// A picture is read from its file when first shown; after the first frame of another scene that does
// not show it, it must be read again.
TEST_F(SizedPictureTest, APictureIsLetGoWhenTheNextSceneDoesNotShowIt) {
    EXPECT_TRUE(near(shootSized(40)->at(20, 20), kYellow));
    // With the file gone, yellow can only come from the picture kept in memory.
    std::filesystem::remove(dir.file("art/4/sized.png"));
    EXPECT_TRUE(near(shootSized(40)->at(20, 20), kYellow));  // kept within its scene
    DrawList without = listOf({});
    without.scene = "A";
    shoot(without);  // the same scene, without it: kept
    EXPECT_TRUE(near(shootSized(40)->at(20, 20), kYellow));
    DrawList other = listOf({});
    other.scene = "B";
    // The first frame of scene B without the picture is what lets it go.
    shoot(other);
    Log::clear();
    // Sampled at (5, 5) because the placeholder's cells are 10 px wide here and the middle lies on
    // a border between them.
    EXPECT_TRUE(near(shootSized(40, "B")->at(5, 5), kMagenta));  // gone: the placeholder
    // The large size is magenta as well, so it is this warning that shows the small file was tried
    // again and not found.
    EXPECT_TRUE(Log::contains("art/4/sized.png"));
}

TEST_F(HeadlessDrawTest, APictureThatIsNoPngIsAPlaceholderAndAWarningNamingIt) {
    // Replaced after the manifest was loaded and still noticed, because the file is read only when
    // the picture is first drawn.
    dir.write("art/test/arrow.png", "not a picture");
    Log::clear();
    auto shot = shoot(listOf({image("test/arrow", {100, 100}, {400, 0}, {0, 400})}));
    EXPECT_TRUE(near(shot->at(150, 150), kMagenta));
    EXPECT_TRUE(Log::contains("art/test/arrow.png"));
}

TEST_F(HeadlessDrawTest, ScreenshotsKeepEveryPixelWhateverTheirSize) {
    // Small odd sizes bring out mistakes in row length or padding that a wide even frame could
    // hide.
    for (const auto& [w, h] : {std::pair{1, 1}, {3, 2}, {7, 5}, {640, 361}}) {
        HeadlessPlatform small("", {float(w), float(h)});
        DrawList frame;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                frame.items.push_back(quad(DrawItem::Kind::Rect, float(x), float(y), 1, 1,
                                           {float((x * 37 + y) % 256) / 255, float((y * 11) % 256) / 255,
                                            float((x ^ y) % 256) / 255, 1}));
        // The view is made as large as the window whatever its aspect, so there are no bars and
        // each 1 x 1 quad is exactly one pixel of the shot.
        frame.viewW = float(w), frame.viewH = float(h);
        small.present(frame);
        const std::string path = dir.file("pixels.png");
        ASSERT_TRUE(small.screenshot(path));
        Shot shot(path);
        ASSERT_TRUE(shot.ok());
        ASSERT_EQ(shot.width(), w);
        ASSERT_EQ(shot.height(), h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                ASSERT_EQ(shot.at(x, y), (Rgb{(x * 37 + y) % 256, (y * 11) % 256, (x ^ y) % 256})) << x << "," << y;
    }
}

TEST(HeadlessPlatform, AnOpenedLinkIsLoggedOnce) {
    Engine engine;
    HeadlessPlatform platform("");
    Application::get().setLinkOpener([&platform](const std::string& url) { platform.openLink(url); });
    Log::clear();
    Application::get().openLink("https://example.org/tidy");
    auto lines = std::count_if(Log::lines().begin(), Log::lines().end(),
                               [](const LogLine& l) { return l.text.find("open link:") != std::string::npos; });
    // The link passes through Application to the opener and from there to the platform; one line
    // means it is not logged at more than one of these steps.
    EXPECT_EQ(lines, 1);
}

}  // namespace

namespace {

// A picture whose left half is clear and right half opaque.
void writeHalfClearPng(const std::string& path, int w, int h) {
    // Saving a PNG does not create its directories.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            SDL_Rect r{x, y, 1, 1};
            // SDL_FillRect stores the colour as it is, without blending, so the alpha of 0 really
            // ends up in the left half.
            SDL_FillRect(s, &r, SDL_MapRGBA(s->format, 200, 10, 10, x < w / 2 ? 0 : 255));
        }
    ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
}

}  // namespace

TEST_F(HeadlessDrawTest, PictureAlphaComesFromTheSmallestPngOnceAndTheSoftDotAsItIsDrawn) {
    writeHalfClearPng(dir.file("art/30/half.png"), 4, 2);
    writeHalfClearPng(dir.file("art/120/half.png"), 16, 8);
    dir.write("art/manifest.json", R"({
        "test/half": {"files": {"120": "art/120/half.png", "30": "art/30/half.png"}, "width": 2, "height": 1},
        "test/gone": {"file": "art/test/gone.png", "width": 1, "height": 1}
    })");
    ImageLibrary::instance().load(dir.path());
    Log::clear();

    auto half = platform->pictureAlpha("test/half");
    ASSERT_NE(half, nullptr);
    // 4 x 2 is the file listed under 30, chosen although 120 stands first in the manifest.
    EXPECT_EQ(half->width, 4);
    EXPECT_EQ(half->height, 2);
    // Four pixels across, u 0.2 falls in the first, which is clear, and 0.8 in the last, which is
    // opaque.
    EXPECT_FLOAT_EQ(half->at(0.2f, 0.5f), 0);
    EXPECT_FLOAT_EQ(half->at(0.8f, 0.5f), 1);
    // The very same object comes back, so the file is not decoded a second time.
    EXPECT_EQ(platform->pictureAlpha("test/half"), half);

    EXPECT_EQ(platform->pictureAlpha("test/gone"), nullptr);
    EXPECT_TRUE(Log::contains("art/test/gone.png"));

    auto dot = platform->pictureAlpha(kSoftDotImage);
    ASSERT_NE(dot, nullptr);
    EXPECT_GT(dot->at(0.5f, 0.5f), 0.99f);
    // Close to the corner the dot has faded out, as it does when drawn.
    EXPECT_LT(dot->at(0.01f, 0.01f), 0.01f);
}
