#pragma once
#include "runtime/core/Component.h"

namespace game {

class KitchenScene;
class RoomController;

// The scene transition on "SceneSwitch": its clip calls RemoveWasingMachine while the screen is covered
// and ShowStands when it opens again. In the kitchen the first shows or hides the sink and the second
// starts the soaping or the mopping, both chosen by GameManager.SwitchSceneLastCheck. In another room
// each call goes on to that room's controller, by the same handler name, when the controller has one.
class SceneSwitch : public tt::Behaviour {
public:
    static constinit inline tt::Names names{"SceneSwitch"};
    KitchenScene* KitchenSceneVariables = nullptr;
    RoomController* GetVariables = nullptr;  // the controller of any other room

    void RemoveWasingMachine();
    void ShowStands();

protected:
    void awake() override;
    void start() override;

private:
    void relay(const tt::Handler& handler);
};

}  // namespace game
