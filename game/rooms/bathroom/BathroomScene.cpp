#include "game/rooms/bathroom/BathroomScene.h"
#include "game/shell/GameManager.h"
#include "game/ui/TapButton.h"
#include "runtime/core/Engine.h"

namespace game {

using namespace tt;

BathroomScene::BathroomScene()
    : RoomController("BathroomScene") {}

void BathroomScene::registerType(ComponentRegistry& registry) {
    auto type = registry.add<BathroomScene>("BathroomScene");
    lifecycleFields(type, "nxtButton");
    registry.add<BathroomDrag>("BathroomDrag");
}

void BathroomScene::resetRoom() {
    GameManager::Instance().fridgeDirtCout = 1;
    setTappable(engine().findIncludingInactive("toilet"), false);
}

void BathroomScene::firstLink() {
    if (settingsPanel) settingsPanel->setActive(true);
}

void BathroomScene::roomCloseExtras() {
    GameManager::Instance().allScenesNextButtonCheck = true;
}

BathroomDrag::BathroomDrag() : DragFrame({.controllerName = "BathroomScene", .pressVoices = 7, .voiceBeforeOffset = true}) {}

}  // namespace game
