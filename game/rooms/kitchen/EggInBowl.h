#pragma once
#include "runtime/core/Component.h"

namespace game {

class KitchenScene;

// On the broken egg over the bowl: its clip calls showEggInBowl when the egg has dropped in.
class eggInBowl : public tt::Behaviour {
public:
    static constinit inline tt::Names names{"eggInBowl"};
    KitchenScene* GetVariables = nullptr;
    void showEggInBowl();

protected:
    void awake() override;
    void start() override;
};

}  // namespace game
