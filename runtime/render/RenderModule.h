#pragma once

namespace tt {

class Engine;
class ComponentRegistry;

// Adds the animator system (Phase::Animation) and the particle simulation (Phase::Physics), once. Call it
// after installPhysics, so particles move and hit after the collider pass of the same frame.
void installRender(Engine& engine);
// Makes "Sprite", "Camera", "Animator" and "ParticleEffect" known to scene files.
void registerRenderTypes(ComponentRegistry& registry);

}  // namespace tt
