// libFuzzer target: any bytes as a scene file, beside the game's own pieces, end in a scene or in
// listed problems, never in a crash, a hang or a leak. The runtime's component types are known;
// the game's are not (their fields are read by the same codecs).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "runtime/Runtime.h"
#include "runtime/content/ComponentRegistry.h"
#include "runtime/content/ContentIndex.h"
#include "runtime/content/SceneLoader.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"

namespace {

namespace fs = std::filesystem;

struct World {
    fs::path folder = fs::temp_directory_path() / ("tt_fuzz_scene_" + std::to_string(std::random_device{}()));
    fs::path file = folder / "Fuzzed.json";
    tt::ComponentRegistry registry;
    std::unique_ptr<tt::ContentIndex> index;
    World() {
        tt::registerRuntimeTypes(registry);
        fs::create_directories(folder);
        std::ofstream(file) << "{\"objects\": []}";
        index = std::make_unique<tt::ContentIndex>(std::vector<fs::path>{folder, TT_SOURCE_DIR "/game"});
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static World world;
    std::ofstream(world.file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                         static_cast<std::streamsize>(size));
    tt::Engine engine;
    tt::SceneLoad load = tt::loadScene(*world.index, world.registry, "Fuzzed");
    if (!load.scene && load.problems.empty()) __builtin_trap();  // a failure must say why
    tt::Log::clear();
    return 0;
}
