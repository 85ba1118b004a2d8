#include "game/rooms/garden/GardenScene.h"
#include "game/shell/GameManager.h"
#include "runtime/core/Engine.h"
#include "runtime/tween/Tween.h"

namespace game {

using namespace tt;

namespace {
const tt::Vec3 kDustbinPlace{3.73f, -4.6f, 0};
}

GardenScene::GardenScene()
    : RoomController("GardenScene") {}

void GardenScene::registerType(ComponentRegistry& registry) {
    auto type = registry.add<GardenScene>("GardenScene");
    lifecycleFields(type, "finalBtn");
    registry.add<GardenDrag>("GardenDrag");
}

void GardenScene::resetRoom() {
    GameManager& gm = GameManager::Instance();
    gm.DigCounter = 0;
    gm.SeedBags = 1;
    gm.DiggerDualityCheck = true;
    gm.MoverCount = 1;
    gm.GrassCount = 1;
}

void GardenScene::firstLink() {
    if (settingsPanel) settingsPanel->setActive(true);
    if (GameObject* bin = engine().find("dustbin")) tweens::move(*bin, kDustbinPlace, 1).ease(Ease::OutBack);
}

void GardenScene::roomCloseExtras() {
    GameManager::Instance().GrassCount = 1;
}

// Only the waste, the shovel, the file, the digger and the seed bag speak when picked up.
GardenDrag::GardenDrag()
    : DragFrame({.controllerName = "GardenScene",
                 .pressVoices = 8,
                 .voiceItems = {"Waste", "shovel", "filer", "digger", "seedbag"},
                 .returnPoint = ReturnPoint::AtStart,
                 .movementGate = false}) {}

}  // namespace game
