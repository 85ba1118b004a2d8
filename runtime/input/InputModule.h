#pragma once
#include "runtime/core/Engine.h"

namespace tt {

// Adds Input (Phase::Input) and the pointer router (Phase::PointerRouting), once each.
void installInput(Engine& engine);

}  // namespace tt
