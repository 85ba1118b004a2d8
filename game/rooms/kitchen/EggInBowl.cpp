/*
 * Passes the showEggInBowl handler's call on to the kitchen controller's eggDrop.
 */
#include "game/rooms/kitchen/EggInBowl.h"

#include "game/rooms/kitchen/KitchenScene.h"
#include "runtime/core/Engine.h"

namespace game {

namespace {
const tt::Handler showEggInBowlHandler{eggInBowl::names, "showEggInBowl"};
const tt::Object kitchenController{eggInBowl::names, "KitchenScene"};
}  // namespace

using namespace tt;

void eggInBowl::awake() {
    handle(showEggInBowlHandler, [this] { showEggInBowl(); });
}

void eggInBowl::start() {
    // Looked up once and kept; the search takes in inactive objects, so the controller need not be
    // active yet when this starts.
    if (GameObject* holder = kitchenController.findIncludingInactive()) GetVariables = holder->get<KitchenScene>();
}

void eggInBowl::showEggInBowl() {
    if (GetVariables) GetVariables->eggDrop();
}

}  // namespace game
