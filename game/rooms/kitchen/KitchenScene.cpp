#include "game/rooms/kitchen/KitchenScene.h"
#include "game/shell/GameManager.h"
#include "runtime/core/Engine.h"
#include "runtime/tween/Tween.h"

namespace game {

using namespace tt;

namespace {
const tt::Vec3 kDustbinPlace{3.73f, -4.6f, 0};
}

KitchenScene::KitchenScene()
    : RoomController({.grandmotherLine = "It's time to clean the messy kitchen.",
                      .girlLine = "Grandmother, let me clean the kitchen for you.",
                      .grandmotherInterval = 0.05f,
                      .girlInterval = 0.05f,
                      .slideOutX = 15}) {}

void KitchenScene::registerType(ComponentRegistry& registry) {
    auto type = registry.add<KitchenScene>("KitchenScene");
    lifecycleFields(type, "finalButton");
    registry.add<KitchenDrag>("KitchenDrag");
}

void KitchenScene::resetRoom() {
    GameManager& gm = GameManager::Instance();
    gm.fridgeDirtCout = 1;
    gm.spongeCleaning = 0;
    gm.SwitchSceneLastCheck = true;
}

void KitchenScene::firstLink() {
    if (settingsPanel) settingsPanel->setActive(true);
    GameObject* bin = engine().find("dustbin");
    if (!bin) return;
    tweens::move(*bin, kDustbinPlace, 1).ease(Ease::OutBack).onComplete([bin] {
        tweens::move(*bin, kDustbinPlace, 1).ease(Ease::OutBack).onComplete([] {
            for (GameObject* waste : engine().findWithTag("KitchenWaste")) makeDraggable<KitchenDrag>(*waste);
        });
    });
}

KitchenDrag::KitchenDrag() : DragFrame({.controllerName = "KitchenScene", .pressVoices = 7}) {}

}  // namespace game
