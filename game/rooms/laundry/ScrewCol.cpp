#include "game/rooms/laundry/ScrewCol.h"

#include "game/rooms/laundry/LaundryObjects.h"
#include "game/rooms/laundry/LaundryScene.h"
#include "game/rooms/laundry/handleRotation.h"
#include "game/rooms/common/Feedback.h"
#include "runtime/core/Log.h"
#include "runtime/physics/Collider.h"
#include "runtime/physics/Rigidbody.h"
#include "runtime/render/Sprite.h"

namespace game {

using namespace tt;
using namespace laundry;

namespace {
// The handle takes over from the screwdriver: it shows, turns and points the way to turn.
void takeOver(GameObject* handle, GameObject* screwdriver) {
    if (!handle) return;
    handle->setActive(true);
    if (screwdriver) screwdriver->setActive(false);
    if (auto* circle = handle->get<CircleCollider2D>()) circle->setEnabled(true);
    if (auto* turning = handle->get<handleRotation>()) turning->setEnabled(true);
    if (GameObject* mark = handle->child(0))
        if (auto* sprite = mark->get<Sprite>()) sprite->setEnabled(true);
}
}  // namespace

void ScrewCol::start() {
    if (GameObject* holder = engine().findIncludingInactive("LaundryScene")) GetVariables = holder->get<LaundryScene>();
}

void ScrewCol::onTriggerEnter(Collider& other) {
    const std::string& tip = other.gameObject().name;
    if (tip == "sdcol" && gameObject().name == "screw") screwReached();
    if (tip == "sdcol2") nutReached();
}

void ScrewCol::screwReached() {
    Log::info("crack1*******");
    LaundryScene* room = GetVariables;
    if (!room) return;
    takeOver(room->SDFront, room->ScrewDriver);
    setAlpha(room->ArrowIndicator1, 0);
    feedback::playEffect("hit1");
}

void ScrewCol::nutReached() {
    GameObject& self = gameObject();
    if (LaundryScene* room = GetVariables) {
        GameObject* handle = self.name == "nut1" ? room->SDf1 : self.name == "nut2" ? room->SDf2 : nullptr;
        if (handle) {
            takeOver(handle, room->SD2);
            setAlpha(room->ArrowIndicator2, 0);
        }
    }
    feedback::playEffect("hit1");
    if (auto* box = self.get<BoxCollider>()) self.remove(*box);
    if (auto* body = self.get<Rigidbody>()) self.remove(*body);
    self.remove(*this);
}

}  // namespace game
