/*
 * Moves an object by its velocity, and keeps the body in the engine's roster while attached so
 * that PhysicsSystem can step it.
 */
#include "runtime/physics/Rigidbody.h"

#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"

namespace tt {

void Rigidbody::step(float dt) {
    if (isKinematic || dt == 0) return;
    // From rest, a step of 0.1 gives a speed of -0.981 and already moves the object by -0.0981.
    if (useGravity) velocity.y += kGravity * dt;
    gameObject().setPosition(gameObject().position() + velocity * dt);
}

void Rigidbody::attach() {
    Component::attach();
    engine().roster<Rigidbody>().add(this);
}

void Rigidbody::detach() {
    engine().roster<Rigidbody>().remove(this);
    Component::detach();
}

}  // namespace tt
