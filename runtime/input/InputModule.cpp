/*
 * Registers the input and pointer-routing systems, skipping one the engine already has, such as
 * one added by get().
 */
#include "runtime/input/InputModule.h"

#include "runtime/input/Input.h"
#include "runtime/input/PointerRouter.h"

namespace tt {

void installInput(Engine& engine) {
    if (!engine.system<Input>()) engine.addSystem(Phase::Input, std::make_unique<Input>());
    if (!engine.system<PointerRouter>()) engine.addSystem(Phase::PointerRouting, std::make_unique<PointerRouter>());
}

}  // namespace tt
