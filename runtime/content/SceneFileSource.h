#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "runtime/content/ComponentRegistry.h"
#include "runtime/content/ContentIndex.h"
#include "runtime/core/SceneManager.h"

namespace tt {

// Scenes read from scene files under the given content roots. A scene with any fault is not built:
// build() logs every problem through Log::error and returns nullptr.
class SceneFileSource : public SceneSource {
public:
    // Problems of the roots themselves (a missing folder, duplicate names) are logged here.
    explicit SceneFileSource(const std::vector<std::filesystem::path>& roots,
                             const ComponentRegistry& registry = ComponentRegistry::instance());

    bool has(const std::string& name) const override { return index_.hasScene(name); }
    std::unique_ptr<Scene> build(const std::string& name) override;
    std::vector<std::string> names() const override { return index_.sceneNames(); }
    const ContentIndex& index() const { return index_; }

private:
    ContentIndex index_;
    const ComponentRegistry& registry_;
};

}  // namespace tt
