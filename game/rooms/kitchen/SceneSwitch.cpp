#include "game/rooms/kitchen/SceneSwitch.h"

#include "game/rooms/kitchen/KitchenScene.h"
#include "game/rooms/common/RoomController.h"
#include "game/shell/GameManager.h"
#include "runtime/core/Engine.h"

namespace game {

using namespace tt;

void SceneSwitch::awake() {
    handle("RemoveWasingMachine", [this] { RemoveWasingMachine(); });
    handle("ShowStands", [this] { ShowStands(); });
}

void SceneSwitch::start() {
    const std::string& scene = engine().scenes().activeName();
    GameObject* holder = engine().findIncludingInactive(scene);
    if (!holder) return;
    if (scene == "KitchenScene")
        KitchenSceneVariables = holder->get<KitchenScene>();
    else
        GetVariables = holder->get<RoomController>();
}

void SceneSwitch::relay(const std::string& handler) {
    if (GetVariables && GetVariables->hasHandler(handler)) GetVariables->invoke(handler, std::nullopt);
}

void SceneSwitch::RemoveWasingMachine() {
    if (!KitchenSceneVariables) return relay("RemoveWasingMachine");
    if (KitchenSceneVariables->sink)
        KitchenSceneVariables->sink->setActive(GameManager::Instance().SwitchSceneLastCheck);
}

void SceneSwitch::ShowStands() {
    if (!KitchenSceneVariables) return relay("ShowStands");
    if (GameManager::Instance().SwitchSceneLastCheck)
        KitchenSceneVariables->dishWashSoap();
    else
        KitchenSceneVariables->showMob();
}

}  // namespace game
