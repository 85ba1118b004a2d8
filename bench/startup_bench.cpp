#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

// Process start to the first frame drawn and saved: load assets, build the scene, draw once.
void BM_ColdStartToFirstFrame(benchmark::State& state) {
    const std::string command = std::string(TT_BINARY_DIR) +
                                "/tidytime --headless --scene KitchenScene --shot /tmp/tidytime-bench-start.png"
                                " > /dev/null 2>&1";
    for (auto _ : state)
        if (std::system(command.c_str()) != 0) state.SkipWithError("the game did not start");
}
BENCHMARK(BM_ColdStartToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
