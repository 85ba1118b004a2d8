/*
 * Handles the tap water's hits during the dish rinsing and tells the kitchen when a dish is done.
 */
#include "game/rooms/kitchen/WaterCollision.h"

#include "game/rooms/common/DragFrame.h"
#include "game/rooms/common/RoomHelpers.h"
#include "game/rooms/kitchen/KitchenScene.h"
#include "game/shell/GameManager.h"
#include "runtime/core/Log.h"

namespace game {

namespace {
const tt::Object kitchenController{WaterCollision::names, "KitchenScene"};
const tt::ObjectSeries dishes{WaterCollision::names, "diswash", 1, 4};
}  // namespace

using namespace tt;

bool WaterCollision::check = true;

namespace {
constexpr float kRinseStep = 0.1f;
constexpr float kRinseSeconds = 2;

}  // namespace

void WaterCollision::start() {
    // The flag is static and outlives this object, so a new start has to open it again.
    check = true;
    if (GameObject* holder = kitchenController.findIncludingInactive()) GetVariables = holder->get<KitchenScene>();
}

void WaterCollision::onParticleCollision(GameObject& other) {
    Log::info(other.name + "msg");
    GameManager::Instance().allDishes = other.name;
    if (!check) return;
    GameObject* stain = other.child(0);
    GameObject* soap = other.child(1);
    if (alphaOf(stain) > 0) {
        // Both fades aim at the soap's alpha less 0.1: with soap at 0.75, stain and soap both head
        // for 0.65 over two seconds.
        float target = alphaOf(soap) - kRinseStep;
        fade(stain, target, kRinseSeconds);
        fade(soap, target, kRinseSeconds);
        return;
    }
    // Closed first, so that later drops return above and the dish is moved on once.
    check = false;
    retire(other);
    setAlpha(childOf(named(dishes(KitchenScene::dishUnderTapCount)), 2), 0);
    if (GetVariables) GetVariables->moveDishesToPlace();
}

}  // namespace game
