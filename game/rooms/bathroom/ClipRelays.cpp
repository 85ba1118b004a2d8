#include "game/rooms/bathroom/ClipRelays.h"

#include "game/rooms/bathroom/BathroomScene.h"
#include "runtime/core/Engine.h"

namespace game {

using namespace tt;

namespace {
BathroomScene* controller() {
    GameObject* holder = engine().findIncludingInactive("BathroomScene");
    return holder ? holder->get<BathroomScene>() : nullptr;
}
}  // namespace

void FadeIn::awake() { handle("showToieltPopup", [this] { showToieltPopup(); }); }
void FadeIn::start() { GetVariables = controller(); }

void FadeIn::showToieltPopup() {
    if (GetVariables) GetVariables->toiletPopup();
}

void mobWashing::awake() { handle("mobTakesWater", [this] { mobTakesWater(); }); }
void mobWashing::start() { GetVariables = controller(); }

void mobWashing::mobTakesWater() {
    if (GetVariables) GetVariables->dragMob();
}

}  // namespace game
