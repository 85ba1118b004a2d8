/*
 * Adds the two tween facilities to the engine's tween phase, each only if missing, so a second
 * call adds nothing.
 */
#include "runtime/tween/TweenModule.h"

#include "runtime/core/Engine.h"
#include "runtime/tween/TweenSystems.h"

namespace tt {

void installTweens(Engine& engine) {
    if (!engine.system<TweenSystem>()) engine.addSystem(Phase::Tweens, std::make_unique<TweenSystem>());
    if (!engine.system<NamedTweenSystem>()) engine.addSystem(Phase::Tweens, std::make_unique<NamedTweenSystem>());
}

}  // namespace tt
