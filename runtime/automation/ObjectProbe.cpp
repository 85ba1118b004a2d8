/*
 * Looks up objects for scripts, gives the point to aim at and explains why an object cannot be
 * pressed.
 */
#include "runtime/automation/ObjectProbe.h"

#include "runtime/core/Engine.h"
#include "runtime/physics/Collider.h"

namespace tt {

GameObject* findByName(const std::string& nameOrPath) {
    GameObject* o = engine().find(nameOrPath);
    return o ? o : engine().findIncludingInactive(nameOrPath);
}

Vec3 centreOf(const GameObject& o) {
    // The collider may sit away from the object's origin, so its centre is preferred.
    if (auto* c = o.get<Collider>()) return c->worldCenter();
    return o.position();
}

std::optional<std::string> notPressable(const GameObject* o) {
    if (!o) return "none";
    if (!o->activeInHierarchy()) return "inactive";
    bool collider = false;
    // One collider in the world is enough, and so is one enabled behaviour that takes the pointer
    // below.
    for (auto* c : o->getAll<Collider>()) collider = collider || c->inWorld();
    if (!collider) return "no enabled collider";
    for (auto* b : o->getAll<Behaviour>())
        if (b->takesPointer() && b->isActiveAndEnabled()) return std::nullopt;
    return "no enabled behaviour that takes the pointer";
}

}  // namespace tt
