#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include "runtime/core/Random.h"
#include "runtime/platform/headless/HeadlessPlatform.h"
#include "runtime/platform/sdldraw/FrameDrawer.h"
#include "runtime/render/ImageLibrary.h"

using namespace tt;

namespace {

// A 256 px round sprite with soft edges, like the game's art, in a throw-away asset tree.
std::string makeAssets() {
    const auto root = std::filesystem::temp_directory_path() / "tt_platform_bench";
    std::filesystem::create_directories(root / "art/bench");
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            // 127.5 is the middle of pixels 0 to 255, so d is the distance from the centre as a
            // fraction of the radius.
            const float d = std::hypot(x - 127.5f, y - 127.5f) / 128.0f;
            // Opaque up to d = 0.875, then fading over the outer eighth: d = 0.9375 gives 0.5 and
            // an alpha of 127. Corners reach about 1.4 and need the test, because converting a
            // negative float to Uint8 is undefined.
            const Uint8 a = d >= 1 ? 0 : Uint8(255 * std::min(1.0f, (1 - d) * 8));
            SDL_Rect px{x, y, 1, 1};
            SDL_FillRect(s, &px, SDL_MapRGBA(s->format, Uint8(x), 180, Uint8(y), a));
        }
    IMG_SavePNG(s, (root / "art/bench/ball.png").c_str());
    SDL_FreeSurface(s);
    // The temporary stream closes at the end of this statement, so the manifest is complete before
    // it is loaded.
    std::ofstream(root / "art/manifest.json")
        << R"({"bench/ball": {"file": "art/bench/ball.png", "width": 2.56, "height": 2.56}})";
    return root.string();
}

DrawList makeFrame(Vec2 size) {
    DrawList frame;
    frame.clear = {0.9f, 0.85f, 0.7f, 1};
    // A fixed seed gives the same frame in each run, which keeps timings comparable.
    Random random(7);
    for (int i = 0; i < 300; ++i) {
        DrawItem item;
        item.image = "bench/ball";
        const float side = random.floatInclusive(60.0f, 260.0f);
        // A third of them turned, as dragged tools and spinning sparkles are.
        const float angle = i % 3 == 0 ? random.floatInclusive(0.0f, 2 * kPi) : 0;
        // The two axes are perpendicular and both side long, so the sprite stays square at any
        // angle.
        item.axisU = Vec2{std::cos(angle), std::sin(angle)} * side;
        item.axisV = Vec2{-std::sin(angle), std::cos(angle)} * side;
        item.origin = {random.floatInclusive(-100.0f, size.x), random.floatInclusive(-100.0f, size.y)};
        item.color = {1, 1, 1, i % 4 == 0 ? 0.6f : 1};
        frame.items.push_back(item);
    }
    for (int i = 0; i < 30; ++i) {
        DrawItem text;
        text.kind = DrawItem::Kind::Text;
        text.text = "Line " + std::to_string(i) + ": Grandma, the kitchen is clean now!";
        text.fontPixels = 30;
        // Rows are as far apart as they are high, 34, so they do not overlap; the last starts at
        // 1006 and still fits a height of 1080.
        text.origin = {40, 20.0f + i * 34};
        text.axisU = {900, 0};
        text.axisV = {0, 34};
        text.color = {0.2f, 0.1f, 0.4f, 1};
        text.align = DrawItem::Align::Left;
        frame.items.push_back(text);
    }
    return frame;
}

// One frame of 300 sprites and 30 lines of text at 1920 x 1080 on SDL's software renderer.
void BM_SoftwareFrame300Sprites30Texts(benchmark::State& state) {
    ImageLibrary::instance().load(makeAssets());
    HeadlessPlatform platform("", {1920, 1080});
    const DrawList frame = makeFrame({platform.viewWidth(), platform.viewHeight()});
    platform.present(frame);  // pictures and text textures made once, as in a running game
    for (auto _ : state) platform.present(frame);
}
BENCHMARK(BM_SoftwareFrame300Sprites30Texts)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

// Eighteen turned pictures of 100 px, as the garden's spinning rings over its tilted waste: SDL
// turning each (0) or the drawer blending them turned into the output itself (1).
void BM_TurnedPictures(benchmark::State& state) {
    ImageLibrary::instance().load(makeAssets());
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    FrameDrawerOptions drawing;
    drawing.keepsPixels = true;
    if (state.range(0)) drawing.output = [surface] { return surface; };
    auto drawer = std::make_unique<FrameDrawer>(renderer, std::move(drawing));
    const auto frameAt = [](float turn) {
        DrawList frame;
        frame.clear = {0.9f, 0.85f, 0.7f, 1};
        for (int i = 0; i < 18; ++i) {
            DrawItem item;
            item.image = "bench/ball";
            const float angle = turn + float(i);
            item.axisU = Vec2{std::cos(angle), std::sin(angle)} * 100;
            item.axisV = Vec2{-std::sin(angle), std::cos(angle)} * 100;
            item.origin = {60.0f + float(i % 6) * 200, 80.0f + float(i / 6) * 200};
            frame.items.push_back(item);
        }
        return frame;
    };
    // Only the pictures' areas are drawn again, as in a room at rest.
    const DrawList frames[2] = {frameAt(0.3f), frameAt(0.4f)};
    drawer->draw(frames[0]);
    int shown = 0;
    for (auto _ : state) {
        drawer->drawChanges(frames[shown], frames[1 - shown]);
        shown = 1 - shown;
    }
    drawer.reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_TurnedPictures)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
