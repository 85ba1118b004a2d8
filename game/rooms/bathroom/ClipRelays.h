#pragma once
#include "runtime/core/Component.h"
#include "runtime/core/Names.h"

// Behaviours that pass an animation's event point on to the bathroom's controller.
namespace game {

class BathroomScene;

// On the fade: at its event point the toilet close-up comes in.
class FadeIn : public tt::Behaviour {
public:
    static constinit inline tt::Names names{"FadeIn"};
    BathroomScene* GetVariables = nullptr;
    void showToieltPopup();

protected:
    void awake() override;
    void start() override;
};

// On the mop: at its event point, dipped in the tub, the mop is handed to the player.
class mobWashing : public tt::Behaviour {
public:
    static constinit inline tt::Names names{"mobWashing"};
    BathroomScene* GetVariables = nullptr;
    void mobTakesWater();

protected:
    void awake() override;
    void start() override;
};

}  // namespace game
