/*
 * Turns the two calls from the transition's clip into steps of the room that is active. On start
 * it looks up one of two controller pointers, and both calls then branch on the kitchen pointer:
 * when set they act on the kitchen directly, when null they go through the relay.
 */
#include "game/rooms/kitchen/SceneSwitch.h"

#include "game/rooms/common/RoomController.h"
#include "game/rooms/kitchen/KitchenScene.h"
#include "game/shell/GameManager.h"
#include "runtime/core/Engine.h"

namespace game {

namespace {
const tt::Handler removeWasingMachineHandler{SceneSwitch::names, "RemoveWasingMachine"};
const tt::Handler showStandsHandler{SceneSwitch::names, "ShowStands"};
// The kitchen is one of the scenes carrying the transition.
const tt::Object kitchenController{SceneSwitch::names, "KitchenScene", tt::Scope::AnyScene};
}  // namespace

using namespace tt;

void SceneSwitch::awake() {
    handle(removeWasingMachineHandler, [this] { RemoveWasingMachine(); });
    handle(showStandsHandler, [this] { ShowStands(); });
}

void SceneSwitch::start() {
    const std::string scene = engine().scenes().activeName();
    if (scene != kitchenController.name()) {
        // Outside the kitchen the controller is looked up on an object that bears the active
        // scene's own name.
        if (GameObject* holder = ObjectName{names, scene}.findIfAny()) GetVariables = holder->get<RoomController>();
        return;
    }
    if (GameObject* holder = kitchenController.findIncludingInactive())
        KitchenSceneVariables = holder->get<KitchenScene>();
}

void SceneSwitch::relay(const tt::Handler& handler) {
    if (GetVariables && GetVariables->hasHandler(handler)) GetVariables->invoke(handler, std::nullopt);
}

void SceneSwitch::RemoveWasingMachine() {
    if (!KitchenSceneVariables) return relay(removeWasingMachineHandler);
    // The flag that shows the sink here also picks the soaping in ShowStands, so it must hold its
    // value between the two calls.
    if (KitchenSceneVariables->sink)
        KitchenSceneVariables->sink->setActive(GameManager::Instance().SwitchSceneLastCheck);
}

void SceneSwitch::ShowStands() {
    if (!KitchenSceneVariables) return relay(showStandsHandler);
    if (GameManager::Instance().SwitchSceneLastCheck)
        KitchenSceneVariables->dishWashSoap();
    else
        KitchenSceneVariables->showMob();
}

}  // namespace game
