/*
 * Times four parts of showing one kitchen frame: building its draw list, drawing it, decoding its
 * pictures and saving it as PNG. Each benchmark makes a Kitchen, whose constructor plays a short
 * script through its own PlayHost overrides until the room is at a known point. The benchmark then
 * checks ready(), prepares what it needs and enters the state loop; only work inside that loop is
 * timed.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "game/GameTypes.h"
#include "runtime/MainLoop.h"
#include "runtime/Runtime.h"
#include "runtime/audio/AudioSystem.h"
#include "runtime/automation/PlayRunner.h"
#include "runtime/content/ComponentRegistry.h"
#include "runtime/content/SceneFileSource.h"
#include "runtime/core/Engine.h"
#include "runtime/platform/headless/HeadlessPlatform.h"
#include "runtime/render/Camera.h"
#include "runtime/render/FrameBuilder.h"
#include "runtime/render/FrameCulling.h"
#include "runtime/render/ImageLibrary.h"
#include "runtime/render/SortingLayers.h"
#include "runtime/ui/UiFrame.h"

namespace {

using namespace tt;

const std::string kAssets = std::string(TT_BINARY_DIR) + "/assets";

// The kitchen of the build at its first task (the intro over, the waste on the floor), by the same
// pointer moves as its walkthrough.
class Kitchen : public PlayHost {
public:
    explicit Kitchen(Vec2 window)
        : platform_(kAssets, window), scenes_({kAssets + "/content"}), loop_(engine_, platform_) {
        // The registry is shared by the process while a Kitchen is made anew each time a benchmark
        // function runs, so a static initialiser registers the types just once.
        static const bool registered = [] {
            registerRuntimeTypes(ComponentRegistry::instance());
            game::registerGameTypes(ComponentRegistry::instance());
            return true;
        }();
        (void)registered;
        ImageLibrary::instance().load(kAssets);
        SortingLayers::instance().load(kAssets + "/sorting_layers.json");
        installRuntime(engine_);
        engine_.scenes().setSource(&scenes_);
        AudioSystem::of(engine_).setBackend(&platform_.audio());
        const auto script = std::filesystem::temp_directory_path() / "tt_room_bench.play";
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before runPlayScript opens it.
        std::ofstream(script) << "scene KitchenScene\nuntil active ok 20\ntap ok\n"
                                 "until log \"end of conversation\" 5\nuntil pressable waste1 5\n";
        std::ostringstream err;
        // Passing *this from the constructor works because every member is already initialised and
        // the overrides called are Kitchen's own. Status 0 means the script ran through; the error
        // text is dropped and callers see only ready().
        ready_ = runPlayScript(script.string(), *this, err) == 0;
        std::filesystem::remove(script);
    }
    bool ready() const { return ready_; }
    HeadlessPlatform& platform() { return platform_; }

    // What MainLoop::present hands the platform.
    DrawList frame() {
        const Vec2 view{platform_.viewWidth(), platform_.viewHeight()};
        DrawList list = FrameBuilder::build(*Camera::main(), view);
        appendUi(list, *Camera::main());
        // Culling comes last so that it covers the UI items as well as the scene's.
        dropUnseen(list);
        list.scene = engine_.scenes().activeName();
        return list;
    }

    // Game time advances 1/60 s a call whatever the real clock says, so 60 calls make one game
    // second and every Kitchen gets the same time steps.
    void step() override { loop_.step(1.0f / 60); }
    // The script takes no pictures, so this just reports success.
    bool screenshot(const std::string&) override { return true; }
    bool loadScene(const std::string& name) override { return engine_.scenes().loadNow(name); }

private:
    // The order matters: loop_ is built from engine_ and platform_, so it follows them, and the
    // platform, declared first, is destroyed last, after the engine whose audio uses it.
    HeadlessPlatform platform_;
    Engine engine_;
    SceneFileSource scenes_;
    MainLoop loop_;
    bool ready_ = false;
};

// A 16:9 window from the height argument: 1080 gives 1920 x 1080, and 723 gives about 1285.3 x
// 723.
Vec2 windowOf(const benchmark::State& state) { return {float(state.range(0)) * 16 / 9, float(state.range(0))}; }

// Collecting, ordering and culling what a kitchen frame shows.
void BM_KitchenFrameList(benchmark::State& state) {
    Kitchen kitchen({1280, 723});
    if (!kitchen.ready()) return state.SkipWithError("the kitchen did not reach its first task");
    // DoNotOptimize keeps the compiler from discarding a list nobody reads.
    for (auto _ : state) benchmark::DoNotOptimize(kitchen.frame());
}
BENCHMARK(BM_KitchenFrameList)->Unit(benchmark::kMicrosecond);

// Drawing a kitchen frame in software once its pictures are decoded, by window height.
void BM_KitchenFrameDraw(benchmark::State& state) {
    Kitchen kitchen(windowOf(state));
    if (!kitchen.ready()) return state.SkipWithError("the kitchen did not reach its first task");
    const DrawList frame = kitchen.frame();
    // This untimed first draw takes the decoding cost, leaving the loop to measure drawing alone.
    kitchen.platform().present(frame);
    for (auto _ : state) kitchen.platform().present(frame);
}
BENCHMARK(BM_KitchenFrameDraw)->Arg(723)->Arg(1080)->Arg(2160)->Unit(benchmark::kMillisecond);

// Decoding every picture of a kitchen frame, in the size the window height asks for.
void BM_KitchenPicturesDecode(benchmark::State& state) {
    Kitchen kitchen(windowOf(state));
    if (!kitchen.ready()) return state.SkipWithError("the kitchen did not reach its first task");
    const DrawList frame = kitchen.frame();
    // Counts draw items, so a picture shown twice counts twice.
    state.counters["pictures"] = double(frame.items.size());
    for (auto _ : state) {
        // A new platform each time starts without the pictures decoded in the previous round;
        // making and destroying it is part of the measured time.
        HeadlessPlatform fresh("", windowOf(state));
        fresh.present(frame);
    }
}
BENCHMARK(BM_KitchenPicturesDecode)->Arg(723)->Arg(1080)->Arg(2160)->Unit(benchmark::kMillisecond)->UseRealTime();

// Writing a kitchen frame as PNG, the whole of a headless screenshot's cost after drawing: begun
// (the frame copied) and finished (compressed and written).
void BM_KitchenScreenshot(benchmark::State& state) {
    Kitchen kitchen(windowOf(state));
    if (!kitchen.ready()) return state.SkipWithError("the kitchen did not reach its first task");
    kitchen.platform().present(kitchen.frame());
    const std::string png = (std::filesystem::temp_directory_path() / "tt_room_bench_shot.png").string();
    // Every round writes the same path, so the size read after the loop is that of a single
    // picture.
    for (auto _ : state)
        if (!kitchen.platform().screenshot(png)) return state.SkipWithError("the screenshot was not written");
    state.counters["bytes"] = double(std::filesystem::file_size(png));
    std::filesystem::remove(png);
}
BENCHMARK(BM_KitchenScreenshot)->Arg(723)->Arg(1080)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
