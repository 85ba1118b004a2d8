#include "game/rooms/bedroom/BedroomScene.h"
#include "game/rooms/common/Feedback.h"
#include "game/shell/GameManager.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"
#include "runtime/input/Input.h"
#include "runtime/tween/Tween.h"

namespace game {

using namespace tt;

BedroomScene::BedroomScene()
    : RoomController("BedroomScene") {}

void BedroomScene::registerType(ComponentRegistry& registry) {
    auto type = registry.add<BedroomScene>("BedroomScene");
    lifecycleFields(type, "nextBtn");
    registry.add<BedroomDrag>("BedroomDrag");
}

void BedroomScene::resetRoom() {
    GameManager::Instance().fridgeDirtCout = 0;
    Input::get().multiTouchEnabled = false;
}

void BedroomScene::firstLink() {
    if (settingsPanel) settingsPanel->setActive(true);
    GameObject* bin = engine().find("dustbin");
    if (!bin) return;
    tweens::moveY(*bin, -5.33f, 1).ease(Ease::InOutBack).delay(0.7f).onComplete([this] {
        if (settingsPanel) settingsPanel->setActive(true);
    });
}

void BedroomScene::roomCloseExtras() {
    Log::info("scene end, nextb btn");
    feedback::milestone();
    feedback::playEffect(tt::ObjectName(names, "roomshiner"));
}

BedroomDrag::BedroomDrag() : DragFrame({.controllerName = "BedroomScene", .pressVoices = 7}) {}

}  // namespace game
