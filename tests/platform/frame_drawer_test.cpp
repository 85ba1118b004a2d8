#include <gtest/gtest.h>

#include <SDL.h>

#include "runtime/platform/sdldraw/FrameDrawer.h"
#include "tests/platform/PlatformTestSupport.h"

using namespace tt;
using namespace tt::testing;

namespace {

// A software renderer on a surface of its own, as in a window without a graphics card.
struct Canvas {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 320, 180, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    std::unique_ptr<FrameDrawer> drawer = std::make_unique<FrameDrawer>(renderer, true);
    ~Canvas() {
        drawer.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    std::uint32_t at(int x, int y) const {
        return static_cast<const std::uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x] & 0xFFFFFF;
    }
};

DrawItem dot(float x, float y, float side, Color color = {1, 1, 1, 1}) {
    DrawItem d = quad(DrawItem::Kind::Image, x, y, side, side, color);
    d.image = kSoftDotImage;
    return d;
}

DrawItem words(const std::string& s, float x, float y) {
    DrawItem d = quad(DrawItem::Kind::Text, x, y, 120, 30, {0.2f, 0.1f, 0.3f, 1});
    d.text = s;
    d.fontPixels = 20;
    return d;
}

DrawList frameOf(std::vector<DrawItem> items) {
    DrawList f;
    f.clear = {0.9f, 0.8f, 0.6f, 1};
    f.items = std::move(items);
    return f;
}

// Drawing only what changed since the frame shown must give the very pixels of drawing it whole.
TEST(FrameDrawer, DrawingOnlyTheChangesGivesTheWholeFrame) {
    const DrawItem floor = quad(DrawItem::Kind::Rect, -40, 120, 400, 80, {0.3f, 0.5f, 0.2f, 1});
    const DrawItem big = dot(-60, -30, 200, {1, 0.5f, 0.5f, 1});  // reaches past the output
    const DrawList shown = frameOf({floor, big, dot(20, 20, 30), words("hello", 150, 40), dot(250, 100, 40)});
    const struct {
        const char* what;
        DrawList next;
    } cases[] = {
        {"a dot moved", frameOf({floor, big, dot(24, 21, 30), words("hello", 150, 40), dot(250, 100, 40)})},
        {"a dot gone, one new", frameOf({floor, big, words("hello", 150, 40), dot(250, 100, 40), dot(100, 130, 20)})},
        {"the text changed", frameOf({floor, big, dot(20, 20, 30), words("hello!", 150, 40), dot(250, 100, 40)})},
        {"a dot fades", frameOf({floor, big, dot(20, 20, 30, {1, 1, 1, 0.4f}), words("hello", 150, 40),
                                 dot(250, 100, 40)})},
        {"two swap places", frameOf({floor, big, words("hello", 150, 40), dot(20, 20, 30), dot(250, 100, 40)})},
        {"most of it changed", frameOf({quad(DrawItem::Kind::Rect, 0, 0, 320, 180, {0, 0, 1, 1})})},
    };
    for (const auto& c : cases) {
        Canvas partly, whole;
        partly.drawer->draw(shown);
        partly.drawer->drawChanges(shown, c.next);
        whole.drawer->draw(c.next);
        int differing = 0;
        for (int y = 0; y < 180; ++y)
            for (int x = 0; x < 320; ++x) differing += partly.at(x, y) != whole.at(x, y);
        EXPECT_EQ(differing, 0) << c.what;
    }
}

// Once the bottom of the picture has stayed the same a while it is kept as pixels and copied back
// under what moves over it (that frame is drawn whole); the pixels must stay those of whole frames,
// also when the kept bottom changes again.
TEST(FrameDrawer, AKeptSteadyBottomGivesTheWholeFrame) {
    const DrawItem floor = quad(DrawItem::Kind::Rect, -40, 120, 400, 80, {0.3f, 0.5f, 0.2f, 1});
    const DrawItem big = dot(-60, -30, 200, {1, 0.5f, 0.5f, 0.7f});
    auto frameAt = [&](int step, const std::string& text) {
        DrawList f = frameOf({floor, big, words(text, 150, 40), dot(20 + 3 * float(step), 20, 30, {1, 1, 1, 0.8f})});
        f.viewX = 12, f.viewY = 7, f.viewW = 290, f.viewH = 164;  // a letterboxed view
        return f;
    };
    Canvas partly;
    DrawList shown = frameAt(0, "hello");
    partly.drawer->draw(shown);
    int drawnWhole = 0;
    for (int step = 1; step <= 40; ++step) {
        const DrawList next = frameAt(step, step < 20 ? "hello" : "bye");
        drawnWhole += !partly.drawer->drawChanges(shown, next).has_value();
        shown = next;
        Canvas whole;
        whole.drawer->draw(next);
        int differing = 0;
        for (int y = 0; y < 180; ++y)
            for (int x = 0; x < 320; ++x) differing += partly.at(x, y) != whole.at(x, y);
        EXPECT_EQ(differing, 0) << "step " << step;
    }
    EXPECT_EQ(drawnWhole, 2);  // the bottom kept, then kept again after the text changed
}

TEST(FrameDrawer, OnlyTheChangedAreasAreDrawnAgain) {
    Canvas canvas;
    const DrawList shown = frameOf({dot(20, 20, 30), dot(250, 100, 40)});
    canvas.drawer->draw(shown);
    const auto moved = canvas.drawer->drawChanges(shown, frameOf({dot(22, 20, 30), dot(250, 100, 40)}));
    ASSERT_TRUE(moved.has_value());
    ASSERT_EQ(moved->size(), 1u);
    const SDL_Rect& area = moved->front();
    EXPECT_LE(area.x, 20);
    EXPECT_GE(area.x + area.w, 52);
    EXPECT_LT(area.w * area.h, 40 * 40);
    const auto other = canvas.drawer->drawChanges(shown, [&] {
        DrawList f = shown;
        f.viewW = 160, f.viewH = 90;
        return f;
    }());
    EXPECT_FALSE(other.has_value());  // another view: drawn whole
}

}  // namespace
