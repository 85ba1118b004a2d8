/*
 * Draws frames with FrameDrawer into software surfaces of 320 by 180 and compares the pixels with
 * a reference: the same frame drawn whole by another Canvas, or SDL's own turned copy of a
 * picture. The helpers build draw items and frames, and Canvas owns the surface, renderer and
 * drawer that show them. drawChanges takes the frame now on the canvas and the next one, and
 * returns the areas it redrew, or nothing when it drew the frame whole. Two tests load pictures
 * from a temporary folder into the shared ImageLibrary.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>

#include "runtime/platform/sdldraw/FrameDrawer.h"
#include "runtime/render/ImageLibrary.h"
#include "tests/platform/PlatformTestSupport.h"

using namespace tt;
using namespace tt::testing;

namespace {

// A software renderer on a surface of its own, as in a window without a graphics card (or, keeping
// no pixels, as headless shots are drawn).
struct Canvas {
    // Members are initialised in the order they are declared, so surface and renderer exist before
    // the drawer is built from them. The callback holds this Canvas's address, so a Canvas must
    // stay where it was made; the unique_ptr and the destructor rule out copying and moving it.
    explicit Canvas(bool keepsPixels = true, bool keepsBackdrop = false)
        : drawer(std::make_unique<FrameDrawer>(renderer, FrameDrawerOptions{keepsPixels, keepsBackdrop, [this] { return surface; }})) {}
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 320, 180, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    std::unique_ptr<FrameDrawer> drawer;
    // The drawer goes first because it works on the renderer, and the renderer before the surface
    // it draws into.
    ~Canvas() {
        drawer.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    // The pitch is in bytes and a pixel takes four, so dividing by 4 gives an index in pixels. The
    // mask drops the byte that RGB888 leaves unused, which would otherwise count as a difference.
    std::uint32_t at(int x, int y) const {
        return static_cast<const std::uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x] & 0xFFFFFF;
    }
};

// x and y are the top left corner, so dot(20, 20, 30) covers 20 to 50 both ways.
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

// Leaves the view and the scene name at their defaults; tests that depend on them set them
// afterwards.
DrawList frameOf(std::vector<DrawItem> items) {
    DrawList f;
    f.clear = {0.9f, 0.8f, 0.6f, 1};
    f.items = std::move(items);
    return f;
}

// Drawing only what changed since the frame shown must give the very pixels of drawing it whole.
TEST(FrameDrawer, DrawingOnlyTheChangesGivesTheWholeFrame) {
    // Reaches past the left, right and bottom edges, so redrawn areas have to be clipped to the
    // output.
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
    // Fresh canvases for each case, so that nothing kept from an earlier case can help or spoil
    // the result.
    for (const auto& c : cases) {
        Canvas partly, whole;
        partly.drawer->draw(shown);
        // The result is ignored here: whether the drawer patches or draws whole, the pixels must
        // match.
        partly.drawer->drawChanges(shown, c.next);
        whole.drawer->draw(c.next);
        // Counted over the whole picture, so a failing case reports one number rather than
        // thousands of failures.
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
    // Translucent, like the moving dot: blending it a second time over its own old pixels would
    // change the colour and show up as a difference.
    const DrawItem big = dot(-60, -30, 200, {1, 0.5f, 0.5f, 0.7f});
    auto frameAt = [&](int step, const std::string& text) {
        // The dot moves 3 to the right each step, over the big dot all the way; from step 34 (x
        // 122, right edge 152) its box also overlaps the text's, which begins at 150.
        DrawList f = frameOf({floor, big, words(text, 150, 40), dot(20 + 3 * float(step), 20, 30, {1, 1, 1, 0.8f})});
        f.viewX = 12, f.viewY = 7, f.viewW = 290, f.viewH = 164;  // a letterboxed view
        return f;
    };
    // One canvas goes through all the steps, since the bottom is kept only after it has stayed the
    // same for a while. The reference canvas is new at each step and so has nothing kept.
    Canvas partly;
    DrawList shown = frameAt(0, "hello");
    partly.drawer->draw(shown);
    int drawnWhole = 0;
    for (int step = 1; step <= 40; ++step) {
        // The text belongs to the steady bottom, so changing it at step 20 makes the kept pixels
        // stale.
        const DrawList next = frameAt(step, step < 20 ? "hello" : "bye");
        drawnWhole += !partly.drawer->drawChanges(shown, next).has_value();
        // The next call must be told what the canvas now shows; an older frame here would make it
        // miss changes.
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

// Frames drawn whole one after another may start from the first item's pixels as the frame before
// left them; every frame must still show the pixels of drawing it from nothing.
TEST(FrameDrawer, AKeptBackdropGivesTheWholeFrame) {
    TempDir dir;
    // The room has two files, 30 and 120 pixels to the unit (120 / 4 and 480 / 4). Their patterns
    // differ, so drawing from the other file changes the pixels. The formulas stay within 0 to
    // 255.
    writePng(dir.file("art/30/room.png"), 120, 60, [](int x, int y) { return Rgb{x * 2, y * 4, 90}; });
    writePng(dir.file("art/120/room.png"), 480, 240, [](int x, int y) { return Rgb{x / 2, 200, (x + y) % 7 * 30}; });
    writePng(dir.file("art/wall.png"), 64, 32, [](int x, int y) { return Rgb{(x ^ y) * 4, 60, 120}; });
    dir.write("art/manifest.json", R"({
        "test/room": {"files": {"30": "art/30/room.png", "120": "art/120/room.png"}, "width": 4, "height": 2, "opaque": true},
        "test/wall": {"file": "art/wall.png", "width": 4, "height": 2}})");
    ImageLibrary::instance().load(dir.path());
    // The height is half the width, matching the 4 by 2 size both pictures have in the manifest.
    const auto backdrop = [](float x, float y, float w, const char* image = "test/room", Color color = {1, 1, 1, 1}) {
        DrawItem d = quad(DrawItem::Kind::Image, x, y, w, w / 2, color);
        d.image = image;
        return d;
    };
    const auto frame = [](std::vector<DrawItem> items, Color clear = {0.9f, 0.8f, 0.6f, 1}, const char* scene = "a") {
        DrawList f = frameOf(std::move(items));
        f.clear = clear;
        f.scene = scene;
        return f;
    };
    // Runs from -10.5 to 331.2 across and from -5.3 to 165.55 down: past both sides of the output
    // but short of its bottom, where the clear colour shows.
    const DrawItem room = backdrop(-10.5f, -5.3f, 341.7f);
    // The order matters: each step is drawn over what the one before left, so it tests whether old
    // backdrop pixels are reused or dropped rightly when position, clear colour, scene, picture,
    // alpha or view changes.
    const struct {
        const char* what;
        DrawList frame;
    } steps[] = {
        {"the first frame", frame({room, dot(20, 20, 30), words("hello", 150, 40)})},
        {"only what is over it moved", frame({room, dot(26, 22, 30), words("hello", 150, 40)})},
        {"the same again", frame({room, dot(26, 22, 30), words("hello", 150, 40)})},
        {"the backdrop alone", frame({room})},
        {"the backdrop moved", frame({backdrop(-14.2f, -5.3f, 341.7f), dot(26, 22, 30)})},
        {"a backdrop short of the edges", frame({backdrop(40.4f, 30.2f, 200.5f), dot(26, 22, 30)})},
        {"another clear colour around it", frame({backdrop(40.4f, 30.2f, 200.5f), dot(26, 22, 30)}, {0.1f, 0.2f, 0.7f, 1})},
        {"the backdrop shown small, in a new scene", frame({backdrop(40.4f, 30.2f, 100.3f), dot(26, 22, 30)}, {0.1f, 0.2f, 0.7f, 1}, "b")},
        {"another picture in its place", frame({backdrop(40.4f, 30.2f, 100.3f, "test/wall"), dot(26, 22, 30)}, {0.1f, 0.2f, 0.7f, 1}, "c")},
        {"the backdrop faded", frame({backdrop(40.4f, 30.2f, 100.3f, "test/room", {1, 1, 1, 0.5f}), dot(26, 22, 30)})},
        {"nothing at all", frame({})},
        {"the first frame again", frame({room, dot(20, 20, 30), words("hello", 150, 40)}, {0.9f, 0.8f, 0.6f, 1}, "d")},
        {"in a letterboxed view", [&] {
             DrawList f = frame({room, dot(20, 20, 30), words("hello", 150, 40)}, {0.9f, 0.8f, 0.6f, 1}, "d");
             f.viewX = 12, f.viewY = 7, f.viewW = 290, f.viewH = 164;
             return f;
         }()},
    };
    // Neither canvas keeps pixels for drawing changes; they differ only in keeping the backdrop,
    // so any difference comes from that.
    Canvas kept(false, true), plain(false, false);
    for (const auto& step : steps) {
        kept.drawer->draw(step.frame);
        plain.drawer->draw(step.frame);
        int differing = 0;
        for (int y = 0; y < 180; ++y)
            for (int x = 0; x < 320; ++x) differing += kept.at(x, y) != plain.at(x, y);
        EXPECT_EQ(differing, 0) << step.what;
    }
}

// Every pixel of `a` is within six levels of a pixel of `b` at most a pixel away.
int farFromEachOther(const Canvas& a, const Canvas& b) {
    // Compares the three colour channels one by one: 100 and 106 are near, 100 and 107 are not.
    const auto near = [](std::uint32_t p, std::uint32_t q) {
        for (int shift = 0; shift < 24; shift += 8)
            if (std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF)) > 6) return false;
        return true;
    };
    int far = 0;
    for (int y = 0; y < 180; ++y)
        for (int x = 0; x < 320; ++x) {
            bool found = false;
            // Looks through the three by three pixels around (x, y) until one matches, leaving out
            // those beyond the edges; a corner has four candidates.
            for (int dy = -1; dy <= 1 && !found; ++dy)
                for (int dx = -1; dx <= 1 && !found; ++dx)
                    found = x + dx >= 0 && x + dx < 320 && y + dy >= 0 && y + dy < 180 && near(a.at(x, y), b.at(x + dx, y + dy));
            far += !found;
        }
    return far;
}

// The window blends a turned picture itself, straight into its pixels: it must show what SDL shows
// when it turns the picture, to within a pixel's shift.
TEST(FrameDrawer, ATurnedPictureShowsWhatSdlTurnsItInto) {
    TempDir dir;
    writePng(dir.file("art/test/arrow.png"), 52, 40, [](int x, int y) {
        return Rgb{x * 4, y * 5, 100};  // smooth: a texel's shift changes a pixel by a few levels
    });
    dir.write("art/manifest.json", R"({"test/arrow": {"file": "art/test/arrow.png", "width": 52, "height": 40}})");
    ImageLibrary::instance().load(dir.path());
    // x and y are the picture's centre here, not its corner.
    const struct {
        const char* what;
        float degrees, w, h, x, y;
        bool mirrored;
        Color color;
    } cases[] = {
        {"shrunk", 30, 45.7f, 35.2f, 160, 90, false, {1, 1, 1, 1}},
        {"grown, turned far", 137, 90.3f, 69.5f, 120.4f, 80.6f, false, {1, 1, 1, 1}},
        {"mirrored and faded", -64, 40.2f, 30.9f, 200.7f, 100.2f, true, {1, 0.8f, 0.6f, 0.7f}},
        {"past the left edge", 12, 60.5f, 46.6f, 10.3f, 50.5f, false, {1, 1, 1, 1}},
    };
    for (const auto& c : cases) {
        const float turn = c.degrees * float(M_PI) / 180;
        // The picture's width and height as turned vectors, y pointing down. At 30 degrees, 45.7
        // by 35.2 gives about (39.6, 22.9) and (-17.6, 30.5).
        const Vec2 right{std::cos(turn) * c.w, std::sin(turn) * c.w}, down{-std::sin(turn) * c.h, std::cos(turn) * c.h};
        DrawItem item;
        item.image = "test/arrow";
        item.color = c.color;
        item.axisU = c.mirrored ? right * -1 : right;
        item.axisV = down;
        // Steps back half of each axis from the centre. It uses the axis already mirrored, so a
        // mirrored picture keeps its centre too. The first case starts at about (149, 63.3).
        item.origin = Vec2{c.x, c.y} - item.axisU * 0.5f - down * 0.5f;
        DrawList frame = frameOf({item});
        frame.viewW = 320, frame.viewH = 180;
        Canvas drawn, turned;
        drawn.drawer->draw(frame);

        // The reference bypasses this canvas's drawer and uses its renderer directly, beginning
        // with the clear colour that frameOf sets.
        SDL_Renderer* sdl = turned.renderer;
        SDL_SetRenderDrawColor(sdl, Uint8(std::lround(0.9f * 255)), Uint8(std::lround(0.8f * 255)), Uint8(std::lround(0.6f * 255)), 255);
        SDL_RenderClear(sdl);
        SDL_Texture* picture = IMG_LoadTexture(sdl, dir.file("art/test/arrow.png").c_str());
        ASSERT_NE(picture, nullptr);
        SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);
        // Red is fixed at 255 because the cases all have red 1; a case with another red would need
        // it passed here as well.
        SDL_SetTextureColorMod(picture, 255, Uint8(std::lround(c.color.g * 255)), Uint8(std::lround(c.color.b * 255)));
        SDL_SetTextureAlphaMod(picture, Uint8(std::lround(c.color.a * 255)));
        const SDL_FRect at{c.x - c.w / 2, c.y - c.h / 2, c.w, c.h};
        // The null centre makes SDL turn the picture about the middle of its rectangle, clockwise
        // for positive degrees, as the axes above do.
        SDL_RenderCopyExF(sdl, picture, nullptr, &at, c.degrees, nullptr, c.mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
        // SDL may queue its drawing, and at() reads the surface's memory directly, so the queue
        // has to be carried out first.
        SDL_RenderFlush(sdl);
        SDL_DestroyTexture(picture);

        // SDL places a turned picture on whole pixels, so a few of its edge pixels are further off.
        EXPECT_LE(farFromEachOther(drawn, turned), 4) << c.what;
        // The measure works one way, so it is taken again with the roles swapped: something in
        // SDL's picture that the drawer left out shows up here.
        EXPECT_LE(farFromEachOther(turned, drawn), 4) << c.what;
    }
}

TEST(FrameDrawer, OnlyTheChangedAreasAreDrawnAgain) {
    Canvas canvas;
    const DrawList shown = frameOf({dot(20, 20, 30), dot(250, 100, 40)});
    canvas.drawer->draw(shown);
    // The dot covered 20 to 50 and now covers 22 to 52, so the one area must span 20 to 52. That
    // is 32 by 30, well under the limit of 1600, and leaves out the still dot at 250.
    const auto moved = canvas.drawer->drawChanges(shown, frameOf({dot(22, 20, 30), dot(250, 100, 40)}));
    ASSERT_TRUE(moved.has_value());
    ASSERT_EQ(moved->size(), 1u);
    const SDL_Rect& area = moved->front();
    EXPECT_LE(area.x, 20);
    EXPECT_GE(area.x + area.w, 52);
    EXPECT_LT(area.w * area.h, 40 * 40);
    // The items are the same and just the view differs. The canvas really shows the moved dot by
    // now, which does no harm as no pixels are compared.
    const auto other = canvas.drawer->drawChanges(shown, [&] {
        DrawList f = shown;
        f.viewW = 160, f.viewH = 90;
        return f;
    }());
    EXPECT_FALSE(other.has_value());  // another view: drawn whole
}

}  // namespace
