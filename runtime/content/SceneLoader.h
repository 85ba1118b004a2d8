#pragma once
#include <memory>
#include <string>
#include <vector>

#include "runtime/content/ComponentRegistry.h"
#include "runtime/content/ContentIndex.h"
#include "runtime/core/Scene.h"

namespace tt {

struct SceneLoad {
    std::unique_ptr<Scene> scene;  // nullptr when anything was wrong
    std::vector<std::string> problems;
};

// Reads the scene file of `name` and builds it: objects, components with their fields, included
// pieces with their overrides, resolved references, afterLoad hooks. The scene is not live yet.
// Never throws; every fault found is listed (reading goes on after a fault, to report them all).
SceneLoad loadScene(const ContentIndex& index, const ComponentRegistry& registry, const std::string& name);

}  // namespace tt
