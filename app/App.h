#pragma once
#include <functional>

namespace tt {
class ComponentRegistry;
}

namespace app {

// What a test build adds to the game: its own behaviours, and a content folder of its own
// (a folder name under the asset tree).
struct Extras {
    std::function<void(tt::ComponentRegistry&)> types;
    const char* contentFolder = nullptr;
};

// The whole program: command line, backend, main loop.
int run(int argc, char** argv, const Extras& extras = {});

}  // namespace app
