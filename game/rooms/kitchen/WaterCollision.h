#pragma once
#include "runtime/core/Component.h"

namespace game {

class KitchenScene;

// On the tap's water: every drop that hits an object names it in GameManager.allDishes; while the
// rinsing is open, the held dish's stain and soap fade, and once the stain is gone the dish is clean.
class WaterCollision : public tt::Behaviour {
public:
    static constinit inline tt::Names names{"WaterCollision"};
    KitchenScene* GetVariables = nullptr;
    // The current dish may be rinsed; closed from the moment a dish is clean until the next is enabled.
    static bool check;

    void onParticleCollision(tt::GameObject& other) override;

protected:
    void start() override;
};

}  // namespace game
