#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/core/Scene.h"

namespace tt {

// Where scenes come from (the scene files). build() returns nullptr after logging what was wrong.
class SceneSource {
public:
    virtual ~SceneSource() = default;
    virtual bool has(const std::string& name) const = 0;
    virtual std::unique_ptr<Scene> build(const std::string& name) = 0;
    virtual std::vector<std::string> names() const = 0;
};

// Scenes load by name in single mode; a load asked for during a frame happens at its end.
class SceneManager {
public:
    SceneManager();
    ~SceneManager();
    void setSource(SceneSource* source) { source_ = source; }
    SceneSource* source() const { return source_; }
    // Asks for a load at the end of the frame. An unknown name is logged and changes nothing.
    // When the scene then cannot be built, `orElse` (if given) is loaded instead.
    bool load(const std::string& name, const std::string& orElse = {});
    const std::string& activeName() const;
    Scene* active() const { return active_.get(); }
    Scene& persistent() const { return *persistent_; }
    bool hasPending() const { return pending_.has_value(); }

    // Used by the engine at the end of a frame and by tools that start a scene directly.
    void applyPending();
    bool loadNow(const std::string& name);
    // Replaces the active scene with one built by hand (tests, benchmarks).
    void setActive(std::unique_ptr<Scene> scene);

private:
    SceneSource* source_ = nullptr;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::optional<std::string> pending_;
    std::string orElse_;
};

}  // namespace tt
