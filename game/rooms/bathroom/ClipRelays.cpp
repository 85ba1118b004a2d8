/*
 * Connects two animation clips to the bathroom's controller. Both behaviours register a named
 * handler in awake, cache the controller in start, and let the handler call one controller method;
 * without a controller the event does nothing.
 */
#include "game/rooms/bathroom/ClipRelays.h"

#include "game/rooms/bathroom/BathroomScene.h"
#include "runtime/core/Names.h"

namespace game {

using namespace tt;

namespace {
const Object fadeController{FadeIn::names, "BathroomScene"};
const Handler showToieltPopupHandler{FadeIn::names, "showToieltPopup"};
const Object mopController{mobWashing::names, "BathroomScene"};
const Handler mobTakesWaterHandler{mobWashing::names, "mobTakesWater"};

// Inactive objects are searched too, so the controller is found even if its holder is switched off
// at that moment.
BathroomScene* controllerOn(const Object& holderName) {
    GameObject* holder = holderName.findIncludingInactive();
    return holder ? holder->get<BathroomScene>() : nullptr;
}
}  // namespace

void FadeIn::awake() { handle(showToieltPopupHandler, [this] { showToieltPopup(); }); }
void FadeIn::start() { GetVariables = controllerOn(fadeController); }

void FadeIn::showToieltPopup() {
    if (GetVariables) GetVariables->toiletPopup();
}

void mobWashing::awake() { handle(mobTakesWaterHandler, [this] { mobTakesWater(); }); }
void mobWashing::start() { GetVariables = controllerOn(mopController); }

void mobWashing::mobTakesWater() {
    if (GetVariables) GetVariables->dragMob();
}

}  // namespace game
