/*
 * Drives the game one frame at a time: a step advances the clock, calls the registered systems
 * phase by phase with component updates and routines in between, then frees what was marked for
 * destruction. Destroyed objects wait in doomed_ and removed components in graveyard_, so raw
 * pointers held by a running loop still point at real memory until endOfFrame. Lookups try the
 * active scene before the persistent one.
 */
#include "runtime/core/Engine.h"

#include <cassert>
#include <string_view>

namespace tt {
namespace {
Engine* currentEngine = nullptr;

// For "A/B/C" the head is "A" and "B/C" goes to findChild; a bare name may match below the roots
// too. A rejected candidate returns false rather than ending the search, so a second root named
// "A" is still tried when the first has no B/C or is inactive.
GameObject* findIn(const Scene& scene, const std::string& nameOrPath, bool activeOnly) {
    const std::size_t slash = nameOrPath.find('/');
    const std::string_view head = std::string_view(nameOrPath).substr(0, slash);
    GameObject* found = nullptr;
    scene.findFirst([&](GameObject& o) {
        if (o.name != head) return false;
        if (slash != std::string::npos && o.parent()) return false;  // a path starts at a root
        GameObject* target = slash == std::string::npos ? &o : o.findChild(nameOrPath.substr(slash + 1));
        if (!target || (activeOnly && !target->activeInHierarchy()) || target->destroyPending()) return false;
        found = target;
        return true;
    });
    return found;
}
}  // namespace

// Engines nest: the newest becomes current and its destructor puts the previous one back, so they
// must be destroyed in reverse order of creation.
Engine::Engine() : previous_(currentEngine) { currentEngine = this; }

Engine::~Engine() {
    // Components removed during teardown are buried through engine(), so currentEngine has to
    // point here until the scenes are empty. The graveyard is cleared after them to take in what
    // they buried.
    scenes_.setActive(std::make_unique<Scene>(""));
    scenes_.persistent().clear();
    graveyard_.clear();
    currentEngine = previous_;
}

Engine* Engine::current() { return currentEngine; }

Engine& engine() {
    assert(currentEngine && "no engine is running");
    return *currentEngine;
}

System& Engine::addSystem(Phase phase, std::unique_ptr<System> system) {
    System& ref = *system;
    systems_.push_back({phase, std::move(system)});
    return ref;
}

void Engine::step(float realDelta) {
    time_.advance(realDelta);
    runPhase(Phase::Input);
    runPhase(Phase::PointerRouting);
    runUpdates();
    routines_.tick();
    runPhase(Phase::Tweens);
    runPhase(Phase::Physics);
    runPhase(Phase::Animation);
    runPhase(Phase::Audio);
    endOfFrame();
}

void Engine::runPhase(Phase phase) {
    // An index survives the vector growing when a system adds another one from its frame().
    for (std::size_t i = 0; i < systems_.size(); ++i)
        if (systems_[i].phase == phase) systems_[i].system->frame();
}

void Engine::runUpdates() {
    // Works on a copy because callbacks may add or remove components. A removed one is still in
    // the graveyard, so its destroyed_ flag can be read, and one that joins now waits for the next
    // frame. Starting in a separate pass lets all due starts run before the first update.
    std::vector<Component*> all = roster<Component>().items;
    for (Component* c : all) c->startIfDue();
    for (Component* c : all)
        if (!c->destroyed_ && c->started_ && c->isActiveAndEnabled()) c->update();
}

void Engine::endOfFrame() {
    std::vector<GameObject*> doomed;
    // Swapping leaves doomed_ empty, so an object destroyed by a callback below is queued for the
    // next frame instead of changing the list being walked.
    doomed.swap(doomed_);
    // Only the top-most doomed objects are freed; their doomed descendants go with them.
    std::vector<GameObject*> tops;
    for (GameObject* o : doomed) {
        bool underDoomed = false;
        // In A/B/C with A and C doomed, the walk up from C passes B and stops at A, so only A is
        // freed directly. Freeing C as well would touch memory that went with A.
        for (GameObject* p = o->parent(); p && !underDoomed; p = p->parent()) underDoomed = p->destroyPending();
        if (!underDoomed) tops.push_back(o);
    }
    for (GameObject* o : tops) {
        std::function<void(GameObject&)> notify = [&](GameObject& x) {
            notifyDestroyed(x);
            for (auto& ch : x.children()) notify(*ch);
        };
        // Systems hear of the whole subtree, parent before child, while its objects still exist.
        notify(*o);
        if (o->live_ && o->activeInHierarchy()) o->deactivate();
        o->detachFromParent().reset();
    }
    // Comes after the objects are freed, because their destructors bury components here.
    graveyard_.clear();
    scenes_.applyPending();
}

void Engine::destroyLater(GameObject& object) { doomed_.push_back(&object); }
void Engine::bury(std::unique_ptr<Component> component) { graveyard_.push_back(std::move(component)); }

void Engine::notifyDestroyed(GameObject& object) {
    for (auto& s : systems_) s.system->objectDestroyed(object);
}

void Engine::notifySceneUnloaded() {
    for (auto& s : systems_) s.system->sceneUnloaded();
}

void Engine::notifyApplicationPause(bool paused) {
    std::vector<Behaviour*> all = roster<Behaviour>().items;
    for (Behaviour* b : all)
        if (!b->isDestroyed() && b->isActiveAndEnabled()) b->onApplicationPause(paused);
}

GameObject* Engine::find(const std::string& nameOrPath) const {
    if (Scene* a = scenes_.active())
        if (GameObject* o = findIn(*a, nameOrPath, true)) return o;
    return findIn(scenes_.persistent(), nameOrPath, true);
}

GameObject* Engine::findIncludingInactive(const std::string& nameOrPath) const {
    if (Scene* a = scenes_.active())
        if (GameObject* o = findIn(*a, nameOrPath, false)) return o;
    return findIn(scenes_.persistent(), nameOrPath, false);
}

std::vector<GameObject*> Engine::findWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    forEachObject([&](GameObject& o) {
        if (o.tag == tag && o.activeInHierarchy() && !o.destroyPending()) out.push_back(&o);
    });
    return out;
}

void Engine::forEachObject(const std::function<void(GameObject&)>& fn) const {
    if (Scene* a = scenes_.active()) a->forEach(fn);
    scenes_.persistent().forEach(fn);
}

}  // namespace tt
