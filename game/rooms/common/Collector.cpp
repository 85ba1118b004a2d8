/*
 * Turns a touch on the dustbin into a finished catch, and passes an animation event on to the
 * room's controller. The item's tag picks one of two catch routines; each strips what made the
 * item draggable, sets its drawing order and ends in the shared drop. The drop's landing callback
 * then plays the lid and the sound.
 */
#include "game/rooms/common/Collector.h"

#include "game/rooms/common/CueEffects.h"
#include "game/rooms/common/DragFrame.h"
#include "game/rooms/common/Feedback.h"
#include "game/rooms/common/RoomController.h"
#include "game/rooms/common/RoomHelpers.h"
#include "runtime/core/Engine.h"
#include "runtime/physics/Collider.h"
#include "runtime/audio/SoundNames.h"
#include "runtime/render/Animator.h"
#include "runtime/render/StateNames.h"
#include "runtime/tween/NamedTweens.h"
#include "runtime/tween/Tween.h"

namespace game {

using namespace tt;

namespace {
const Object dustbin{GardenSCol::names, "dustbin"};
const Tag kitchenWasteTag{GardenSCol::names, "KitchenWaste", Scope::AnyScene};
const State dustbinClose{GardenSCol::names, "DustbinClose"};
const Object hitEffect{GardenSCol::names, "hit1"};
const Sound dustbinSound{GardenSCol::names, "dustibining"};
const Handler shovePosHandler{ShovelRepos::names, "ShovePos"};
}  // namespace

void GardenSCol::onTriggerEnter(Collider& other) {
    GameObject& item = other.gameObject();
    if (gameObject().name != dustbin.name()) return;
    if (item.tag == "Waste") catchWaste(item);  // no room carries waste of this tag yet, so it is not declared
    if (kitchenWasteTag.on(item)) catchKitchenWaste(item);
}

void GardenSCol::catchWaste(GameObject& waste) {
    if (auto* drag = waste.get<DragFrame>()) waste.remove(*drag);
    // Removing the pulse behaviour alone leaves its tweens running, so they are stopped
    // separately; otherwise the item would go on pulsing inside the bin.
    if (removePulse) {
        if (auto* pulse = waste.get<ScaleBtnEffect>()) waste.remove(*pulse);
        NamedTweens::stop(waste);
    }
    setSortingOrder(&waste, 25);
    if (raiseFirstChild) setSortingOrder(waste.child(0), 26);
    if (catchVoices > 0) feedback::pressVoice(catchVoices);
    feedback::playEffect(hitEffect);
    if (auto* box = waste.get<BoxCollider>()) waste.remove(*box);
    dropIn(waste, hideFirstChildOnLanding);
}

void GardenSCol::catchKitchenWaste(GameObject& waste) {
    if (auto* drag = waste.get<DragFrame>()) waste.remove(*drag);
    if (auto* box = waste.get<BoxCollider>()) waste.remove(*box);
    if (auto* pulse = waste.get<ScaleBtnEffect>()) waste.remove(*pulse);
    NamedTweens::stop(waste);
    setSortingOrder(&waste, 25);
    dropIn(waste, false);
    feedback::playEffect(hitEffect);
}

// The item becomes a child of the bin at once (rooms count the bin's children), then jumps in.
void GardenSCol::dropIn(GameObject& waste, bool hideFirstChildOnLanding) {
    // Parenting comes before the jump because the jump's target is in the bin's local space.
    waste.setParent(&gameObject());
    GameObject* bin = &gameObject();
    GameObject* item = &waste;
    // Landing comes 0.6 seconds after the catch (0.1 delay plus 0.5 jump), just inside the 0.7 the
    // bedroom waits before its full bin sinks. The callback keeps plain pointers, so bin and item
    // must both outlive the jump.
    tweens::localJump(waste, {0, 1.36f, 1}, 2, 1, 0.5f)
        .delay(0.1f)
        .ease(Ease::Linear)
        .onComplete([bin, item, hideFirstChildOnLanding] {
            if (auto* lid = bin->get<Animator>()) dustbinClose.playOn(*lid);
            if (hideFirstChildOnLanding) setAlpha(item->child(0), 0);
            dustbinSound.play();
        });
}

void ShovelRepos::awake() {
    handle(shovePosHandler, [this] { ShovePos(); });
}

void ShovelRepos::ShovePos() {
    // The bedroom's controller wins if both fields are set; with neither set the event does
    // nothing.
    if (RoomController* room = ShovelReposAgain ? ShovelReposAgain : ShoveRepos) room->ReposShovel();
}

}  // namespace game
