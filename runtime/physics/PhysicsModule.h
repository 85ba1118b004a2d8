#pragma once
#include "runtime/content/ComponentRegistry.h"
#include "runtime/core/Engine.h"

namespace tt {

// Adds the physics system (Phase::Physics) once; install it before anything else of that phase
// that reads this frame's contacts (the particle system).
void installPhysics(Engine& engine);
// "BoxCollider" (center, size, isTrigger), "CircleCollider2D" (offset, radius, isTrigger),
// "Rigidbody" (useGravity, isKinematic, velocity).
void registerPhysicsTypes(ComponentRegistry& registry);

}  // namespace tt
