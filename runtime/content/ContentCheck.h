#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "runtime/content/ComponentRegistry.h"

namespace tt {

class Scene;

// What the program adds to the check: the scenes it will ask for by name, and a look at each built
// scene (the pictures its objects name).
struct ContentExpectations {
    std::vector<std::string> scenes;
    std::function<void(const Scene&, const std::string& file, std::vector<std::string>& problems)> eachScene;
};

// Builds every scene under the roots inside a throwaway engine, logs each problem through
// Log::error and a summary line through Log::info, and returns how many problems there were.
int checkContent(const std::vector<std::filesystem::path>& roots,
                 const ComponentRegistry& registry = ComponentRegistry::instance(),
                 const ContentExpectations& expected = {});

}  // namespace tt
