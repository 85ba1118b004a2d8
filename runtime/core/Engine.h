#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "runtime/core/GameObject.h"
#include "runtime/core/Random.h"
#include "runtime/core/Routine.h"
#include "runtime/core/SceneManager.h"
#include "runtime/core/Time.h"

namespace tt {

// The live components of one type, in the order they joined.
class RosterBase {
public:
    virtual ~RosterBase() = default;
};
template <class T>
class Roster : public RosterBase {
public:
    void add(T* t) { items.push_back(t); }
    void remove(T* t) {
        for (auto it = items.begin(); it != items.end(); ++it)
            if (*it == t) {
                items.erase(it);
                return;
            }
    }
    std::vector<T*> items;
};

// The frame's phases after input and behaviour updates, in the order they run.
enum class Phase { Input, PointerRouting, Tweens, Physics, Animation, Audio };

// A runtime subsystem stepped once per frame in its phase.
class System {
public:
    virtual ~System() = default;
    virtual void frame() {}
    virtual void objectDestroyed(GameObject&) {}
    virtual void sceneUnloaded() {}
};

// The one running game: clocks, scenes, routines, systems. Engine::current() reaches it.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    static Engine* current();

    Time& time() { return time_; }
    Random& random() { return random_; }
    RoutineScheduler& routines() { return routines_; }
    SceneManager& scenes() { return scenes_; }

    template <class T>
    Roster<T>& roster() {
        auto& slot = rosters_[std::type_index(typeid(T))];
        if (!slot) slot = std::make_unique<Roster<T>>();
        return static_cast<Roster<T>&>(*slot);
    }

    System& addSystem(Phase phase, std::unique_ptr<System> system);
    template <class T>
    T* system() const {
        for (auto& entry : systems_)
            if (auto* s = dynamic_cast<T*>(entry.system.get())) return s;
        return nullptr;
    }

    // One frame of realDelta seconds of real time.
    void step(float realDelta);

    // Lookups in the active scene and the kept objects. Only active objects are found, as players see them.
    GameObject* find(const std::string& nameOrPath) const;
    GameObject* findIncludingInactive(const std::string& nameOrPath) const;
    std::vector<GameObject*> findWithTag(const std::string& tag) const;
    void forEachObject(const std::function<void(GameObject&)>& fn) const;

    // Lifetime bookkeeping used by GameObject and Component.
    void destroyLater(GameObject& object);
    void bury(std::unique_ptr<Component> component);
    void notifyDestroyed(GameObject& object);
    void notifySceneUnloaded();
    void notifyApplicationPause(bool paused);

private:
    void runUpdates();
    void runPhase(Phase phase);
    void endOfFrame();

    struct SystemEntry {
        Phase phase;
        std::unique_ptr<System> system;
    };
    Time time_;
    Random random_;
    RoutineScheduler routines_;
    std::map<std::type_index, std::unique_ptr<RosterBase>> rosters_;
    std::vector<SystemEntry> systems_;
    std::vector<GameObject*> doomed_;
    std::vector<std::unique_ptr<Component>> graveyard_;
    SceneManager scenes_;  // last: scenes go first, while the rest still stands
    Engine* previous_ = nullptr;
};

Engine& engine();

}  // namespace tt
