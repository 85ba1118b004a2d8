/*
 * Swaps a dragged screwdriver for its turning handle when a trigger contact brings the tip to the
 * screw or to a nut. onTriggerEnter picks the case by object names, takeOver makes the exchange,
 * and the turning itself then belongs to handleRotation. The handles and arrows come from the
 * LaundryScene that start looks up, so start has to run before a contact can swap anything.
 */
#include "game/rooms/laundry/ScrewCol.h"

#include "game/rooms/common/Feedback.h"
#include "game/rooms/common/RoomHelpers.h"
#include "game/rooms/laundry/LaundryScene.h"
#include "game/rooms/laundry/handleRotation.h"
#include "runtime/core/Log.h"
#include "runtime/physics/Collider.h"
#include "runtime/physics/Rigidbody.h"
#include "runtime/render/Sprite.h"

namespace game {

using namespace tt;

namespace {
const Object controllerObject{ScrewCol::names, "LaundryScene"};
const Object screw{ScrewCol::names, "screw"};
const Object nut1{ScrewCol::names, "nut1"};
const Object nut2{ScrewCol::names, "nut2"};
const Object firstTip{ScrewCol::names, "sdcol"};
const Object secondTip{ScrewCol::names, "sdcol2"};
const Object hit{ScrewCol::names, "hit1"};

// The handle takes over from the screwdriver: it shows, turns and points the way to turn.
void takeOver(GameObject* handle, GameObject* screwdriver) {
    // With no handle to show, the screwdriver stays active, so the player keeps a tool.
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
    if (GameObject* holder = controllerObject.findIncludingInactive()) GetVariables = holder->get<LaundryScene>();
}

void ScrewCol::onTriggerEnter(Collider& other) {
    const std::string& tip = other.gameObject().name;
    if (tip == firstTip.name() && gameObject().name == screw.name()) screwReached();
    if (tip == secondTip.name()) nutReached();
}

void ScrewCol::screwReached() {
    Log::info("crack1*******");
    LaundryScene* room = GetVariables;
    if (!room) return;
    takeOver(room->SDFront, room->ScrewDriver);
    if (room->ArrowIndicator1) room->ArrowIndicator1->setColor({1, 1, 1, 0});
    LaundryScene::burstAt(hit, gameObject());
    feedback::step(gameObject());
}

// Each nut reacts once: it loses its contact behaviour, collider and body.
void ScrewCol::nutReached() {
    GameObject& self = gameObject();
    if (LaundryScene* room = GetVariables) {
        // nut1 brings up SDf1 and nut2 brings up SDf2; another name gives null, which leaves SD2
        // and the arrow as they are.
        GameObject* handle = self.name == nut1.name() ? room->SDf1 : self.name == nut2.name() ? room->SDf2 : nullptr;
        if (handle) {
            takeOver(handle, room->SD2);
            if (room->ArrowIndicator2) room->ArrowIndicator2->setColor({1, 1, 1, 0});
        }
    }
    LaundryScene::burstAt(hit, self);
    feedback::step(self);
    if (auto* box = self.get<BoxCollider>()) self.remove(*box);
    if (auto* body = self.get<Rigidbody>()) self.remove(*body);
    // This component goes last, because the lines above still run as part of it.
    self.remove(*this);
}

}  // namespace game
