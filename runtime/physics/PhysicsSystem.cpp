#include "runtime/physics/PhysicsSystem.h"

#include "runtime/physics/Physics.h"
#include "runtime/physics/Rigidbody.h"

namespace tt {

// Bodies move before the contacts are updated, so enter and exit reflect this frame's positions.
void PhysicsSystem::frame() {
    const float dt = engine().time().deltaTime;
    // A copy, so changes to the roster cannot disturb the loop.
    std::vector<Rigidbody*> bodies = engine().roster<Rigidbody>().items;
    for (Rigidbody* body : bodies)
        if (body->isActiveAndEnabled() && !beingDestroyed(body->gameObject())) body->step(dt);
    contacts_.update();
}

void PhysicsSystem::objectDestroyed(GameObject& object) { contacts_.forgetObject(object); }

}  // namespace tt
