#include "game/rooms/common/Feedback.h"
#include "game/rooms/laundry/LaundryScene.h"
#include "game/shell/GameManager.h"
#include "runtime/core/Engine.h"
#include "runtime/physics/Collider.h"
#include "runtime/render/Sprite.h"
#include "runtime/tween/Tween.h"

namespace game {

using namespace tt;

LaundryScene::LaundryScene()
    : RoomController("LaundryScene") {}

void LaundryScene::registerType(ComponentRegistry& registry) {
    auto type = registry.add<LaundryScene>("LaundryScene");
    lifecycleFields(type, "finalButton");
    registry.add<LaundrySDrag>("LaundrySDrag");
}

void LaundryScene::resetRoom() {
    if (GameObject* tap = engine().findIncludingInactive("WasingMachineTap"))
        if (auto* box = tap->get<BoxCollider>()) box->setEnabled(false);
}

void LaundryScene::firstLink() {
    if (settingsPanel) settingsPanel->setActive(true);
    if (GameObject* tap = engine().findIncludingInactive("WasingMachineTap"))
        if (auto* box = tap->get<BoxCollider>()) box->setEnabled(true);
    if (GameObject* arrow = engine().findIncludingInactive("ArrowIndicator"))
        if (auto* sprite = arrow->get<Sprite>()) tweens::color(*sprite, {1, 1, 1, 1}, 0.5f);
}

void LaundryScene::roomCloseExtras() {
    feedback::milestone();
}

LaundrySDrag::LaundrySDrag() : DragFrame({.controllerName = "LaundryScene", .pressVoices = 0, .movementGate = false, .sortOrder50OnPress = true}) {}

}  // namespace game
