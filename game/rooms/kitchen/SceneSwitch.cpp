#include "game/rooms/kitchen/SceneSwitch.h"

#include "game/rooms/kitchen/KitchenScene.h"
#include "game/shell/GameManager.h"
#include "runtime/core/Engine.h"

namespace game {

namespace {
const tt::Handler removeWasingMachineHandler{SceneSwitch::names, "RemoveWasingMachine"};
const tt::Handler showStandsHandler{SceneSwitch::names, "ShowStands"};
const tt::Object kitchenController{SceneSwitch::names, "KitchenScene"};
}  // namespace

using namespace tt;

void SceneSwitch::awake() {
    handle(removeWasingMachineHandler, [this] { RemoveWasingMachine(); });
    handle(showStandsHandler, [this] { ShowStands(); });
}

void SceneSwitch::start() {
    if (engine().scenes().activeName() != "KitchenScene") return;
    if (GameObject* holder = kitchenController.findIncludingInactive())
        KitchenSceneVariables = holder->get<KitchenScene>();
}

void SceneSwitch::RemoveWasingMachine() {
    if (!KitchenSceneVariables) return;
    if (KitchenSceneVariables->sink)
        KitchenSceneVariables->sink->setActive(GameManager::Instance().SwitchSceneLastCheck);
}

void SceneSwitch::ShowStands() {
    if (!KitchenSceneVariables) return;
    if (GameManager::Instance().SwitchSceneLastCheck)
        KitchenSceneVariables->dishWashSoap();
    else
        KitchenSceneVariables->showMob();
}

}  // namespace game
