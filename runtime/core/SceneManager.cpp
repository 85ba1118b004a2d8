/*
 * Holds one replaceable scene and one persistent scene that stays across loads. load only records
 * a request; applyPending carries it out later through loadNow and setActive, turning to the
 * fallback name if the first scene fails.
 */
#include "runtime/core/SceneManager.h"

#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"

namespace tt {

SceneManager::SceneManager() : persistent_(std::make_unique<Scene>("DontDestroyOnLoad")) { persistent_->goLive(); }
SceneManager::~SceneManager() {
    active_.reset();
    persistent_.reset();
}

bool SceneManager::load(const std::string& name, const std::string& orElse) {
    if (!source_ || !source_->has(name)) {
        Log::error("cannot load scene \"" + name + "\": no scene file has that name");
        return false;
    }
    pending_ = name;
    orElse_ = orElse;
    return true;
}

const std::string& SceneManager::activeName() const {
    static const std::string none;
    return active_ ? active_->name() : none;
}

void SceneManager::applyPending() {
    if (!pending_) return;
    std::string name = *pending_;
    std::string orElse = std::move(orElse_);
    // Cleared before loading, because code woken by the new scene may call load again and that
    // request must survive.
    pending_.reset();
    orElse_.clear();
    if (loadNow(name) || orElse.empty()) return;
    Log::error("going to \"" + orElse + "\" instead of \"" + name + "\"");
    loadNow(orElse);
}

bool SceneManager::loadNow(const std::string& name) {
    if (!source_ || !source_->has(name)) {
        Log::error("cannot load scene \"" + name + "\": no scene file has that name");
        return false;
    }
    // Built while the old scene still stands, so a failure leaves the game where it was.
    std::unique_ptr<Scene> next = source_->build(name);
    if (!next) {
        Log::error("scene \"" + name + "\" could not be built; staying in \"" + activeName() + "\"");
        return false;
    }
    setActive(std::move(next));
    return true;
}

// The scene must not be null. The old one is destroyed before the new one wakes, and active_ is
// set first so awake code sees its own scene as active.
void SceneManager::setActive(std::unique_ptr<Scene> scene) {
    if (active_) {
        active_.reset();
        if (Engine::current()) engine().notifySceneUnloaded();
    }
    active_ = std::move(scene);
    active_->goLive();
}

}  // namespace tt
