#pragma once
#include "runtime/core/Component.h"

namespace game {

// The pulse of the waste in and around the fridge: between its own scale and 0.9, endlessly.
class FrigeItemsEffect : public tt::Behaviour {
protected:
    void start() override;
};

}  // namespace game
