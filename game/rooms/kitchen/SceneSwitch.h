#pragma once
#include "runtime/core/Component.h"

namespace game {

class KitchenScene;

// The scene transition on "SceneSwitch": its clip calls RemoveWasingMachine while the screen is covered
// and ShowStands when it opens again. In the kitchen the first shows or hides the sink and the second
// starts the soaping or the mopping, both chosen by GameManager.SwitchSceneLastCheck.
class SceneSwitch : public tt::Behaviour {
public:
    static constinit inline tt::Names names{"SceneSwitch"};
    KitchenScene* KitchenSceneVariables = nullptr;

    void RemoveWasingMachine();
    void ShowStands();

protected:
    void awake() override;
    void start() override;
};

}  // namespace game
