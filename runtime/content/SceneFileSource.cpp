/*
 * Serves scenes by name from an index of the content roots, passing the load's problems to the
 * error log so that the caller of build() gets just a scene or nullptr.
 */
#include "runtime/content/SceneFileSource.h"

#include "runtime/content/SceneLoader.h"
#include "runtime/core/Log.h"

namespace tt {

SceneFileSource::SceneFileSource(const std::vector<std::filesystem::path>& roots, const ComponentRegistry& registry)
    : index_(roots), registry_(registry) {
    for (const std::string& problem : index_.problems()) Log::error(problem);
}

std::unique_ptr<Scene> SceneFileSource::build(const std::string& name) {
    SceneLoad load = loadScene(index_, registry_, name);
    for (const std::string& problem : load.problems) Log::error(problem);
    return std::move(load.scene);
}

}  // namespace tt
