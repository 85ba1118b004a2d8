#pragma once

namespace tt {

class Engine;

// Adds the main and the named-argument tween systems to the engine's tween phase.
void installTweens(Engine& engine);

}  // namespace tt
