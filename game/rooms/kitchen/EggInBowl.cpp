#include "game/rooms/kitchen/EggInBowl.h"

#include "game/rooms/kitchen/KitchenScene.h"
#include "runtime/core/Engine.h"

namespace game {

using namespace tt;

void eggInBowl::awake() {
    handle("showEggInBowl", [this] { showEggInBowl(); });
}

void eggInBowl::start() {
    if (GameObject* holder = engine().findIncludingInactive("KitchenScene")) GetVariables = holder->get<KitchenScene>();
}

void eggInBowl::showEggInBowl() {
    if (GetVariables) GetVariables->eggDrop();
}

}  // namespace game
