#pragma once
#include "runtime/core/Component.h"

namespace game {

// The pulse of the waste on the floor: between its own scale and 0.6, endlessly.
class FloorItemsEffect : public tt::Behaviour {
protected:
    void start() override;
};

}  // namespace game
