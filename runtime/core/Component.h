#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "runtime/core/Names.h"
#include "runtime/core/Routine.h"

namespace tt {

class GameObject;
class Collider;

// Anything attached to a scene object. Lifecycle hooks follow the object's activity:
// awake when the object first becomes active, onEnable/onDisable as component and object switch,
// start before the first update or callback, onDestroy when removed or when the object goes.
class Component {
public:
    virtual ~Component() = default;
    GameObject& gameObject() const { return *owner_; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;
    bool isDestroyed() const { return destroyed_; }
    bool started() const { return started_; }
    // Runs start now when it is due: a press may reach a component added this frame before the
    // frame's start pass does.
    void startIfDue();

protected:
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    // Called when the component joins or leaves the live world, so systems can list it.
    virtual void attach();
    virtual void detach();

private:
    friend class GameObject;
    friend class Engine;
    void runAwake();
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    bool attached_ = false;
};

// A component with game logic: named handlers, timed routines, pointer and contact callbacks.
class Behaviour : public Component {
public:
    // Handlers by name, for tap buttons and animation event points. Game behaviours register declared
    // handlers, so the content check knows them; the plain names serve the runtime's own screens.
    void handle(const Handler& handler, std::function<void()> fn) { handle(handler.name(), std::move(fn)); }
    void handle(const Handler& handler, std::function<void(int)> fn) { handle(handler.name(), std::move(fn)); }
    void handle(const std::string& name, std::function<void()> fn);
    void handle(const std::string& name, std::function<void(int)> fn);
    bool hasHandler(const std::string& name) const { return handlers_.count(name) != 0; }
    // Calls the handler; a handler without a parameter ignores the argument, one with a parameter gets 0 without one.
    bool invoke(const std::string& name, std::optional<int> arg);

    RoutineId startRoutine(Routine routine);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();

    // Pointer callbacks: press on this object's collider, every frame while that pointer stays down, release.
    virtual void onPointerDown() {}
    virtual void onPointerDrag() {}
    virtual void onPointerUp() {}
    // True for behaviours that react to the pointer (drag behaviours, tap buttons).
    virtual bool takesPointer() const { return false; }

    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onParticleCollision(GameObject&) {}
    virtual void onApplicationPause(bool) {}

protected:
    void attach() override;
    void detach() override;

private:
    struct Handler {
        std::function<void()> plain;
        std::function<void(int)> withInt;
    };
    std::map<std::string, Handler> handlers_;
};

}  // namespace tt
