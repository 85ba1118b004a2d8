#pragma once
#include <functional>

namespace tt {
class ComponentRegistry;
}

namespace app {

// The whole program: command line, backend, main loop. `extraTypes` lets a test build add fixture
// behaviours to the registry.
int run(int argc, char** argv, const std::function<void(tt::ComponentRegistry&)>& extraTypes = {});

}  // namespace app
