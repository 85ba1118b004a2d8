/*
 * Connects the render components to the rest of the runtime. installRender() gives the engine the
 * systems that step animators and particle effects each frame, while registerRenderTypes() ties
 * the names used in scene files to component types and their members. The two share no state: one
 * concerns running a scene, the other reading it.
 */
#include "runtime/render/RenderModule.h"

#include "runtime/content/ComponentRegistry.h"
#include "runtime/core/Engine.h"
#include "runtime/render/Animator.h"
#include "runtime/render/Camera.h"
#include "runtime/render/ParticleEffect.h"
#include "runtime/render/Sprite.h"

namespace tt {

void installRender(Engine& engine) {
    // The animator system stands for both: the two are added together, so finding it means the
    // particle system is there too.
    if (engine.system<AnimatorSystem>()) return;
    engine.addSystem(Phase::Animation, std::make_unique<AnimatorSystem>());
    engine.addSystem(Phase::Physics, std::make_unique<ParticleSystem>());
}

// The strings are the names scene files use, so renaming a member is harmless to them, but
// changing a string breaks the files that contain it.
void registerRenderTypes(ComponentRegistry& registry) {
    registry.add<Sprite>("Sprite")
        .field("image", &Sprite::image)
        .field("color", &Sprite::color)
        .field("sortingLayer", &Sprite::sortingLayer)
        .field("sortingOrder", &Sprite::sortingOrder)
        .field("frames", &Sprite::frames);
    registry.add<Camera>("Camera")
        .field("orthographicSize", &Camera::orthographicSize, FieldRange{0.01f, 1000})
        .field("aspect", &Camera::aspect);
    registry.add<Animator>("Animator")
        .field("defaultState", &Animator::defaultState)
        .field("states", &Animator::states)
        .callsHandlers([](const Animator& a, std::vector<HandlerCall>& out) {
            for (const auto& [name, state] : a.states.byName)
                for (const AnimationEvent& e : state.events) out.push_back({&a.gameObject(), e.handler});
        });
    // Only settings are registered; the live particles and the emission progress are private to
    // the effect and start fresh. Entries of `bursts` have the form that FieldCodec<ParticleBurst>
    // reads.
    registry.add<ParticleEffect>("ParticleEffect")
        .field("playOnAwake", &ParticleEffect::playOnAwake)
        .field("duration", &ParticleEffect::duration)
        .field("looping", &ParticleEffect::looping)
        .field("rate", &ParticleEffect::rate)
        .field("bursts", &ParticleEffect::bursts)
        .field("lifetime", &ParticleEffect::lifetime)
        .field("startSpeed", &ParticleEffect::startSpeed)
        .field("direction", &ParticleEffect::direction)
        .field("spreadAngle", &ParticleEffect::spreadAngle)
        .field("shapeRadius", &ParticleEffect::shapeRadius)
        .field("gravity", &ParticleEffect::gravity)
        .field("startSize", &ParticleEffect::startSize)
        .field("endSize", &ParticleEffect::endSize)
        .field("startColor", &ParticleEffect::startColor)
        .field("endColor", &ParticleEffect::endColor)
        .field("image", &ParticleEffect::image)
        .field("sortingLayer", &ParticleEffect::sortingLayer)
        .field("sortingOrder", &ParticleEffect::sortingOrder)
        .field("maxParticles", &ParticleEffect::maxParticles)
        .field("collidesWithTags", &ParticleEffect::collidesWithTags)
        .field("collidesWithNames", &ParticleEffect::collidesWithNames)
        .field("killOnHit", &ParticleEffect::killOnHit);
}

}  // namespace tt
