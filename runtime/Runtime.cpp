/*
 * Sets up the runtime by calling each module's installer in turn, and separately registers
 * component types for physics, render, UI and audio. Input and tweens take part in the first step
 * only.
 */
#include "runtime/Runtime.h"

#include "runtime/audio/AudioModule.h"
#include "runtime/input/InputModule.h"
#include "runtime/physics/PhysicsModule.h"
#include "runtime/render/RenderModule.h"
#include "runtime/tween/TweenModule.h"
#include "runtime/ui/UiModule.h"

namespace tt {

void installRuntime(Engine& engine) {
    installInput(engine);
    installUi(engine);
    installTweens(engine);
    installPhysics(engine);  // before the particles, which read this frame's colliders
    installRender(engine);
    installAudio(engine);
}

void registerRuntimeTypes(ComponentRegistry& registry) {
    registerPhysicsTypes(registry);
    registerRenderTypes(registry);
    registerUiTypes(registry);
    registerAudioTypes(registry);
}

}  // namespace tt
