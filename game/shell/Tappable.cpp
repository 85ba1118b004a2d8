/*
 * Turns a button's taps on or off, skipping a null button and whichever of the two components the
 * object lacks.
 */
#include "game/shell/Tappable.h"

#include "game/rooms/common/TapButton.h"
#include "runtime/core/GameObject.h"
#include "runtime/physics/Collider.h"

namespace game {

void setTappable(tt::GameObject* button, bool on) {
    if (!button) return;
    if (auto* tap = button->get<TapButton>()) tap->setEnabled(on);
    if (auto* collider = button->get<tt::Collider>()) collider->setEnabled(on);
}

}  // namespace game
