/*
 * Runs the lifecycle of components and the named handlers and routines of behaviours. Flags guard
 * the hooks: awake and start run at most once, and enabling or disabling calls back only while the
 * component is attached and its object active. attach() and detach() enter and remove it in the
 * engine's rosters.
 */
#include "runtime/core/Component.h"

#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"

namespace tt {

void Component::startIfDue() {
    if (destroyed_ || started_ || !isActiveAndEnabled()) return;
    // Set before the call, so that start() reaching this method again does not run twice.
    started_ = true;
    start();
}

void Component::setEnabled(bool on) {
    if (enabled_ == on || destroyed_) return;
    enabled_ = on;
    // Off the live world only the flag changes.
    if (!attached_ || !owner_->activeInHierarchy()) return;
    if (on) {
        runAwake();
        onEnable();
    } else {
        onDisable();
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && attached_ && owner_->activeInHierarchy();
}

void Component::runAwake() {
    if (awoken_) return;
    awoken_ = true;
    awake();
}

void Component::attach() { engine().roster<Component>().add(this); }
void Component::detach() { engine().roster<Component>().remove(this); }

void Behaviour::attach() {
    Component::attach();
    engine().roster<Behaviour>().add(this);
}

void Behaviour::detach() {
    // Routines are stopped while the behaviour is still listed, before the base class takes it off
    // its roster.
    stopAllRoutines();
    engine().roster<Behaviour>().remove(this);
    Component::detach();
}

// Registering a name again replaces the earlier handler, whichever of the two forms it had.
void Behaviour::handle(const std::string& name, std::function<void()> fn) { handlers_[name] = {std::move(fn), {}}; }
void Behaviour::handle(const std::string& name, std::function<void(int)> fn) { handlers_[name] = {{}, std::move(fn)}; }

bool Behaviour::invoke(const std::string& name, std::optional<int> arg) {
    auto it = handlers_.find(name);
    if (it == handlers_.end()) return false;
    Handler h = it->second;  // the handler may replace itself
    if (h.withInt)
        h.withInt(arg.value_or(0));
    else
        h.plain();
    return true;
}

RoutineId Behaviour::startRoutine(Routine routine) { return engine().routines().start(this, std::move(routine)); }
void Behaviour::stopRoutine(RoutineId id) { engine().routines().stop(id); }
void Behaviour::stopAllRoutines() { engine().routines().stopOwnedBy(this); }

}  // namespace tt
