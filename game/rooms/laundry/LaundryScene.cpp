/*
 * Runs the laundry room as one chain of steps: mend the machine's door, load and run the wash,
 * hang the clothes on a rope with clips, then stitch a torn cloth. A tap handler or a call from
 * the drag behaviour ends one step and starts a routine, and the routine unlocks the next item
 * when its tweens are done. Two polls in update watch the holders of the stands and the clothes
 * and fire once each, guarded by flags. The step counters are static, so resetRoom has to clear
 * them before the chain can run again.
 */
#include "game/rooms/laundry/LaundryScene.h"

#include "game/rooms/common/CueEffects.h"
#include "game/rooms/common/DragFrame.h"
#include "game/rooms/common/Feedback.h"
#include "game/rooms/common/RoomHelpers.h"
#include "game/rooms/common/StepCues.h"
#include "game/rooms/common/Targets.h"
#include "game/rooms/laundry/LaundrySDrag.h"
#include "game/rooms/laundry/ScrewCol.h"
#include "game/rooms/laundry/handleRotation.h"
#include "game/ui/TapButton.h"
#include "runtime/core/Log.h"
#include "runtime/physics/Collider.h"
#include "runtime/render/Animator.h"
#include "runtime/render/Sprite.h"
#include "runtime/tween/Tween.h"

namespace game {

using namespace tt;

// Progress counters that outlive the scene object. Here the nuts run from 0 to 2, the clips from 0
// to 6 and the stitches from 0 to 9, where 0 means the needle has not been placed yet.
int LaundryScene::TwoNutsCheck = 0;
int LaundryScene::ClipCount = 0;
int LaundryScene::StitchCount = 0;

namespace {
const Object sceneSwitch{LaundryScene::names, "SceneSwitch"};
const Object clothes{LaundryScene::names, "clothes"};
const Object clothesArrow{LaundryScene::names, "indicator3"};
const Object powderArrow{LaundryScene::names, "indicator5"};
const Object doorArrow{LaundryScene::names, "indicator6"};
const Object clothInMachine{LaundryScene::names, "cloth in machine"};
const Object pouring{LaundryScene::names, "surfpar"};
const Object powderlayer{LaundryScene::names, "powderlayer"};
const Object opendoor{LaundryScene::names, "opendoor"};
const Object machineclosed{LaundryScene::names, "machineclosed"};
const Object standFixed{LaundryScene::names, "StandFixed"};
const Object rope{LaundryScene::names, "rope"};
const Object bucket{LaundryScene::names, "bucket"};
const Object needleObject{LaundryScene::names, "needle"};
const Object needlepin{LaundryScene::names, "needlepin"};
// Points at the pin cushion while it waits for the next stitch's tap.
const Object pinArrow{LaundryScene::names, "pinarrow"};
const Object damage{LaundryScene::names, "damage"};
const Object hit1{LaundryScene::names, "hit1"};
const Object hit3{LaundryScene::names, "hit3"};
// Stitches 1 to 8 are drawn; number 9 only marks the end of the tear. Child 0 of a stitch is where
// the needle goes down, child 1 where it rests afterwards.
const ObjectSeries stitch{LaundryScene::names, "stitch", 1, 9};
const Sound machinesound{LaundryScene::names, "machinesound"};
const Sound doorclose{LaundryScene::names, "doorclose"};
const Handler machineBtnHandler{LaundryScene::names, "machineBtn"};
const Handler clothBtnHandler{LaundryScene::names, "ClothBtn"};
const Handler closeMDoorHandler{LaundryScene::names, "CloseMDoor"};
const Handler tapToStitchHandler{LaundryScene::names, "TapToStitch"};
// The transition's call while the screen is covered, passed on by SceneSwitch.
const Handler removeWasingMachineHandler{LaundryScene::names, "RemoveWasingMachine"};

// Both screwdrivers land here, so the player finds the tool in the same place each time.
const Vec3 kToolReady{-3.3f, -0.84f, 1};
const Vec3 kSD2Waiting{-3.86f, -4.51f, 0};
const Vec3 kPopupGone{12, 0, 1};
const Vec3 kBucketHome{0, -2.97f, 1};
// The polls compare these counts for equality, so any other child under StandFixed or rope would
// count as well and upset the step.
constexpr int kStands = 2;
constexpr int kHungCloths = 6;
constexpr int kClips = 6;
constexpr int kShownStitches = 8;

// The sprite's alpha to the given value over the seconds.
Tween fadeSprite(Sprite* sprite, float alpha, float seconds) {
    return fade(sprite ? &sprite->gameObject() : nullptr, alpha, seconds);
}

// Does not rebind, so an object stopped this way keeps the pose it was in.
void setAnimatorOn(GameObject* object, bool on) {
    if (auto* anim = object ? object->get<Animator>() : nullptr) anim->setEnabled(on);
}

// On: back in its first pose, then playing. Off: stopped, then back in its first pose.
void rebindAnimator(GameObject* object, bool on) {
    auto* anim = object ? object->get<Animator>() : nullptr;
    if (!anim) return;
    if (on) anim->rebind();
    anim->setEnabled(on);
    if (!on) anim->rebind();
}

// A slot's first child, where it has one, outlines the slot's place until the item is put there.
void showPlace(const GameObject* item) {
    if (!item) return;
    if (GameObject* place = childOf(LaundrySDrag::slotOf(*item).find(), 0)) place->setActive(true);
}
}  // namespace

LaundryScene::LaundryScene() : RoomController("LaundryScene") {}

// Uses the middle of the picture, which need not be the object's own position.
void LaundryScene::burstAt(const ObjectName& effect, const GameObject& at) { burstAt(effect, pictureCentre(at)); }

void LaundryScene::burstAt(const ObjectName& effect, Vec3 spot) {
    GameObject* burst = effect.find();
    if (!burst) return;
    // Only x and y are taken from the spot; the effect keeps its own depth.
    burst->setPosition({spot.x, spot.y, burst->position().z});
    playEffect(burst);
}

void LaundryScene::registerType(ComponentRegistry& registry) {
    auto type = registry.add<LaundryScene>("LaundryScene");
    lifecycleFields(type, "finalButton");
    type.field("WashingMachinePopup", &LaundryScene::WashingMachinePopup)
        .field("BlackImg", &LaundryScene::BlackImg)
        .field("ArrowIndicator", &LaundryScene::ArrowIndicator)
        .field("ScrewDriver", &LaundryScene::ScrewDriver)
        .field("ArrowIndicator1", &LaundryScene::ArrowIndicator1)
        .field("SDFront", &LaundryScene::SDFront)
        .field("BrokenDoor", &LaundryScene::BrokenDoor)
        .field("CorrectDoor", &LaundryScene::CorrectDoor)
        .field("Nut1", &LaundryScene::Nut1)
        .field("Nut2", &LaundryScene::Nut2)
        .field("SDf1", &LaundryScene::SDf1)
        .field("SDf2", &LaundryScene::SDf2)
        .field("SD2", &LaundryScene::SD2)
        .field("BgMachineCorrectDoor", &LaundryScene::BgMachineCorrectDoor)
        .field("BgMachineBrokenDoor", &LaundryScene::BgMachineBrokenDoor)
        .field("ArrowIndicator2", &LaundryScene::ArrowIndicator2)
        .field("ArrowIndicator4", &LaundryScene::ArrowIndicator4)
        .field("PowderPack", &LaundryScene::PowderPack)
        .field("MDoorOpen", &LaundryScene::MDoorOpen)
        .field("MDoorClose", &LaundryScene::MDoorClose)
        .field("FullWasingMachine", &LaundryScene::FullWasingMachine)
        .field("StitchingClothPopup", &LaundryScene::StitchingClothPopup)
        .field("WasingMachineTap", &LaundryScene::WasingMachineTap)
        .field("ClothStands", &LaundryScene::ClothStands)
        .field("WashedCloths", &LaundryScene::WashedCloths)
        .field("BucketCloths", &LaundryScene::BucketCloths)
        .field("ClothClips", &LaundryScene::ClothClips);
    registry.add<LaundrySDrag>("LaundrySDrag");
    registry.add<handleRotation>("handleRotation");
    registry.add<ScrewCol>("ScrewCol");
}

void LaundryScene::awake() {
    RoomController::awake();
    handle(machineBtnHandler, [this] { machineBtn(); });
    handle(clothBtnHandler, [this] { ClothBtn(); });
    handle(closeMDoorHandler, [this] { CloseMDoor(); });
    handle(tapToStitchHandler, [this] { TapToStitch(); });
    // SceneSwitch passes its clip's call on by this handler name, so without this entry the
    // machine would stay and the stands would not come.
    handle(removeWasingMachineHandler, [this] { RemoveWasingMachine(); });
}

void LaundryScene::resetRoom() {
    // Clearing the two flags arms pollStands and pollRope again.
    WashedClothCheck = false;
    StandsCheck = false;
    SwitchScene = sceneSwitch.findIncludingInactive();
    // The machine must not react to taps during the intro; firstLink switches the box back on.
    if (WasingMachineTap)
        if (auto* box = WasingMachineTap->gameObject().get<BoxCollider>()) box->setEnabled(false);
    StitchCount = 0;
    ClipCount = 0;
    TwoNutsCheck = 0;
}

void LaundryScene::update() {
    pollStands();
    pollRope();
}

// Task 1: the machine can be tapped once the intro has gone.
void LaundryScene::firstLink() {
    if (settingsPanel) settingsPanel->setActive(true);
    if (WasingMachineTap) {
        if (auto* box = WasingMachineTap->gameObject().get<BoxCollider>()) box->setEnabled(true);
        cueTap(&WasingMachineTap->gameObject());
    }
    fadeSprite(ArrowIndicator, 1, 0.5f);
}

void LaundryScene::machineBtn() {
    // Taps are shut off before the routine starts, so a second tap cannot start the close-up
    // twice. ClothBtn, CloseMDoor and TapToStitch do the same.
    if (WasingMachineTap) setTappable(&WasingMachineTap->gameObject(), false);
    fadeSprite(ArrowIndicator, 0, 1);
    startRoutine(popupIn());
}

// The close-up spins in over the dimmer and the screwdriver bounces up beside it.
Routine LaundryScene::popupIn() {
    co_await fadeSprite(BlackImg, 0.5f, 1);
    if (!WashingMachinePopup) co_return;
    // Not awaited, so it runs alongside the scaling; both have the same delay and length and end
    // together. 1080 degrees is three full turns, which leaves the close-up upright.
    tweens::rotateBy(*WashingMachinePopup, {0, 0, 1080}, 1).ease(Ease::Linear).delay(0.3f);
    co_await tweens::scale(*WashingMachinePopup, {1, 1, 1}, 1).ease(Ease::Linear).delay(0.3f);
    co_await bringScrewdriver(ScrewDriver);
}

Routine LaundryScene::bringScrewdriver(GameObject* screwdriver) {
    if (!screwdriver) co_return;
    co_await tweens::move(*screwdriver, kToolReady, 1).ease(Ease::OutBounce).delay(0.3f);
    // The second screwdriver comes through here once for each nut and may still have its drag
    // behaviour from the first trip; a second one must not be added. The tool cannot be picked up
    // before it has landed.
    if (!screwdriver->get<LaundrySDrag>()) makeDraggable<LaundrySDrag>(*screwdriver);
}

// The third jolt has ended: the broken door falls away and the new one grows in, ready to drag.
void LaundryScene::DropBrokenDoor() {
    Log::info("drop door");
    if (SDFront) retire(*SDFront);
    feedback::namedPraise(feedback::didit, BrokenDoor);
    startRoutine(brokenDoorAway());
}

Routine LaundryScene::brokenDoorAway() {
    if (!BrokenDoor || !SDFront) co_return;
    // Reparented first, because the x read on the next line is relative to the new parent.
    BrokenDoor->setParent(&gameObject());
    Vec3 fall{BrokenDoor->localPosition().x, -5.33f, 1};
    co_await tweens::move(*BrokenDoor, fall, 1).ease(Ease::Linear).delay(0.3f);
    co_await fade(SDFront, 0, 0.5f);
    SDFront->setLocalScale({0.4f, 0.4f, 0.4f});
    SDFront->setActive(false);
    if (ScrewDriver) ScrewDriver->setLocalPosition({-3.86f, -3.9f, 0});
    if (!CorrectDoor) co_return;
    co_await tweens::scale(*CorrectDoor, {1, 1, 1}, 1).ease(Ease::OutElastic).delay(0.3f);
    // The new door can be dragged only at full size, after its growth has been awaited.
    makeDraggable<LaundrySDrag>(*CorrectDoor);
}

void LaundryScene::NewDoorFixed() {
    feedback::randomPraise(CorrectDoor);
    startRoutine(newDoorHome());
}

// The new door slides into its frame, its two nuts grow on it and the second screwdriver comes.
Routine LaundryScene::newDoorHome() {
    if (!CorrectDoor) co_return;
    co_await tweens::localMove(*CorrectDoor, {0.1f, 0.23f, 1}, 1).ease(Ease::Linear).delay(0.3f);
    // Nut 1 is full size after 1.1 seconds and nut 2 after 1.3, so awaiting nut 2 alone is enough
    // for both.
    if (Nut1) tweens::scale(*Nut1, {1, 1, 1}, 1).ease(Ease::OutElastic).delay(0.1f);
    if (!Nut2) co_return;
    co_await tweens::scale(*Nut2, {1, 1, 1}, 1).ease(Ease::OutElastic).delay(0.3f);
    co_await bringScrewdriver(SD2);
}

// A nut handle has shrunk to tight. After the first, the screwdriver comes back for the second nut;
// after the second, the close-up leaves and the mended machine waits for the clothes.
void LaundryScene::ScrewsTightened(GameObject& screw) {
    TwoNutsCheck += 1;
    retire(screw);
    // The nut is chosen by the count and not by the handle passed in, which relies on nut 1 being
    // tightened first.
    if (GameObject* nut = TwoNutsCheck == 1 ? Nut1 : Nut2) feedback::step(*nut);
    if (TwoNutsCheck == 1) firstNutTight();
    if (TwoNutsCheck == 2) bothNutsTight();
}

void LaundryScene::firstNutTight() {
    // Moved before it is activated, so the screwdriver appears at the waiting spot and not where
    // it was last used.
    if (SD2) SD2->setPosition(kSD2Waiting);
    fade(SDf1, 0, 0.5f);
    if (SD2) {
        SD2->setActive(true);
        // The coming trip is for nut 2, so the target changes before the tool can be dragged
        // again.
        aimAt(*SD2, Nut2);
    }
    if (GameObject* mark = childOf(SDf1, 0)) mark->setActive(false);
    if (Nut2)
        if (auto* box = Nut2->get<BoxCollider>()) box->isTrigger = true;
    pointNutArrowAtNut2();
    startRoutine(bringScrewdriver(SD2));
}

void LaundryScene::bothNutsTight() {
    fade(SDf2, 0, 0.5f);
    if (GameObject* mark = childOf(SDf2, 0)) mark->setActive(false);
    if (SD2) SD2->setPosition(kSD2Waiting);
    // The machine in the background changes doors while the close-up is still in place, before
    // repairedPopupAway slides it off.
    if (BgMachineCorrectDoor) BgMachineCorrectDoor->setActive(true);
    if (BgMachineBrokenDoor) BgMachineBrokenDoor->setActive(false);
    feedback::namedPraise(feedback::nicework, CorrectDoor);
    startRoutine(repairedPopupAway());
}

// The arrow for the second screwdriver stands beside nut 1 in the scene; it moves to the same spot beside nut 2.
void LaundryScene::pointNutArrowAtNut2() {
    GameObject* holder = ArrowIndicator2 ? ArrowIndicator2->gameObject().parent() : nullptr;
    if (!holder || !Nut1 || !Nut2) return;
    // Keeps the arrow's offset from the nut. With nut 1 at (0, 1), nut 2 at (0, -1) and the holder
    // at (1, 2), the offset is (1, 1) and the holder goes to (1, 0). A second call would shift it
    // again, so this must run once per game.
    holder->setPosition(Nut2->position() + (holder->position() - Nut1->position()));
}

Routine LaundryScene::repairedPopupAway() {
    if (!WashingMachinePopup) co_return;
    co_await tweens::move(*WashingMachinePopup, kPopupGone, 1).ease(Ease::OutBack).delay(0.5f);
    co_await fadeSprite(BlackImg, 0, 0.5f);
    Log::info("washing machine repaired");
    GameObject* pile = clothes.find();
    // The pile takes taps only after the close-up and the dimmer have gone.
    setTappable(pile, true);
    cueTap(pile);
    GameObject* arrow = clothesArrow.find();
    fade(arrow, 1, 0.5f);
    setAnimatorOn(arrow, true);
}

void LaundryScene::ClothBtn() {
    GameObject* pile = clothes.find();
    // The routine started below uses the pile without checking it, so this test covers both.
    if (!pile) return;
    setTappable(pile, false);
    GameObject* arrow = clothesArrow.find();
    fade(arrow, 0, 0.5f);
    setAnimatorOn(arrow, false);
    startRoutine(clothesIntoDrum(pile));
}

// The dirty clothes jump into the drum, shrinking away as they go; then the powder is wanted.
Routine LaundryScene::clothesIntoDrum(GameObject* pile) {
    // Only the jump is awaited. It ends at 0.7 seconds and the shrinking at 1.3, so the pile is
    // still getting smaller while the clothes in the drum start to grow.
    tweens::scale(*pile, {0, 0, 1}, 1).ease(Ease::Linear).delay(0.3f);
    co_await tweens::localJump(*pile, {0.06f, -0.59f, 1}, 1, 1, 0.7f).ease(Ease::Linear);
    GameObject* inDrum = clothInMachine.find();
    if (!inDrum) co_return;
    burstAt(hit3, *inDrum);
    co_await tweens::scale(*inDrum, {2, 2, 1}, 1).ease(Ease::OutBounce);
    fade(powderArrow.find(), 1, 0.5f);
    // Comes last, so the pack cannot be dropped on the machine before the clothes are in.
    if (PowderPack) makeDraggable<LaundrySDrag>(*PowderPack, true);
}

// Called by powderCheck, which has already removed the pack's drag behaviour, so the player cannot
// move the pack while it pours.
void LaundryScene::RotatePowderPack(GameObject& powederpack) {
    feedback::step(powederpack);
    startRoutine(pourPowder(&powederpack));
}

// The pack tips over the drum, pours, stands up again and goes back to its shelf.
Routine LaundryScene::pourPowder(GameObject* pack) {
    co_await tweens::rotateBy(*pack, {0, 0, 61}, 1).ease(Ease::InOutBack).delay(0.3f);
    feedback::playEffect(pouring);
    // The growing layer sets how long the powder pours: the effect runs for its 1.3 seconds.
    // Without a layer the effect would be stopped as soon as it had started.
    if (GameObject* layer = powderlayer.find())
        co_await tweens::scale(*layer, {2, 2, 1}, 1).ease(Ease::Linear).delay(0.3f);
    feedback::stopEffect(pouring);
    // Turns to an absolute angle, so the pack ends upright whatever the tilt was. It takes 0.7
    // seconds beside a move of 1 second, so the pack is straight before it reaches the shelf.
    tweens::rotate(*pack, {0, 0, 0}, 0.7f).ease(Ease::Linear);
    feedback::play(feedback::welldone);
    if (GameObject* layer = powderlayer.find()) burstAt(hit3, *layer);
    co_await tweens::move(*pack, {4.33f, 1.38f, 1}, 1).ease(Ease::Linear);
    // Lowered only after the move, so the pack keeps its pouring order on the way back.
    setSortingOrder(pack, 5);
    setAlpha(doorArrow.find(), 1);
    GameObject* door = opendoor.find();
    setTappable(door, true);
    cueTap(door);
}

void LaundryScene::CloseMDoor() {
    setAlpha(doorArrow.find(), 0);
    setTappable(opendoor.find(), false);
    // The sound starts with the tap, while the machine begins to shake half a second later in
    // WasingClothes.
    machinesound.play();
    doorclose.play();
    if (MDoorOpen) MDoorOpen->setActive(false);
    if (MDoorClose) MDoorClose->setActive(true);
    startRoutine(WasingClothes());
}

Routine LaundryScene::WasingClothes() {
    co_await wait(0.5f);
    GameObject* machine = machineclosed.find();
    setAnimatorOn(machine, true);
    co_await wait(4);
    setAnimatorOn(machine, false);
    // Switching the animator off leaves the machine at whatever angle the clip had reached, so it
    // is set straight by hand.
    if (machine) machine->setLocalEulerAngles({0, 0, 0});
    machinesound.stop();
    if (machine) burstAt(hit3, *machine);
    feedback::taskSparkle(machine);
    // Starts the transition, whose clip calls RemoveWasingMachine through SceneSwitch while the
    // screen is covered. The chain goes on from there and not from this routine.
    setAnimatorOn(SwitchScene, true);
}

// While the transition covers the screen, the machine goes and the two stands come.
void LaundryScene::RemoveWasingMachine() {
    if (FullWasingMachine) FullWasingMachine->setActive(false);
    // The stands are brought here, under cover, together with the outlines that show where they
    // go; placedSlot hides each outline when its stand is put down.
    for (GameObject* stand : ClothStands) {
        if (!stand) continue;
        stand->setActive(true);
        showPlace(stand);
    }
}

void LaundryScene::pollStands() {
    GameObject* fixed = standFixed.find();
    if (StandsCheck || !fixed || fixed->childCount() != kStands) return;
    // Set before the routine starts, as the child count stays at two and would match again on the
    // next frame.
    StandsCheck = true;
    startRoutine(standsReady());
}

// Both stands stand: the rope stretches between them and the bucket of washed clothes slides in.
Routine LaundryScene::standsReady() {
    GameObject* line = rope.find();
    GameObject* basin = bucket.find();
    if (!line || !basin) co_return;
    co_await tweens::scale(*line, {1, 1, 1}, 0.7f).ease(Ease::OutElastic).delay(0.5f);
    // The tween starts here but is awaited only after the burst, so the burst plays while the
    // bucket is on its way. Awaiting it at once would hold the burst back until the bucket had
    // landed.
    Tween arrival = tweens::move(*basin, kBucketHome, 1).ease(Ease::InOutBack);
    Log::info("show wahsed cloths here");
    // Where the bucket lands: the machine's spot is bare wall by now.
    burstAt(hit3, kBucketHome);
    co_await arrival;
    // This growth is not awaited, so the clothes in the bucket become draggable at once.
    for (GameObject* cloth : WashedCloths)
        if (cloth) tweens::scale(*cloth, {1, 1, 1}, 1).ease(Ease::Linear);
    for (GameObject* cloth : BucketCloths) {
        if (!cloth) continue;
        makeDraggable<LaundrySDrag>(*cloth);
        showPlace(cloth);
    }
}

void LaundryScene::pollRope() {
    GameObject* line = rope.find();
    if (WashedClothCheck || !line || line->childCount() != kHungCloths) return;
    WashedClothCheck = true;
    // With the count still at 0 this brings the first clip; the later calls come from Place_clips.
    MoveClip();
    Log::info("cloths hanged, show clips");
}

// Brings the next clip; after the sixth has been placed, opens the stitching close-up.
void LaundryScene::MoveClip() {
    Log::info("clips");
    // The count goes up when a clip arrives, not when it is placed. Clip 0 arrives and makes it 1,
    // placing it brings clip 1, and so on; the sixth makes it 6, so placing that one ends up here.
    if (ClipCount >= kClips) {
        Log::info("clips fixed, show stitching popup");
        startRoutine(stitchingIn());
        return;
    }
    // The range is tested before the list is indexed. A list shorter than six or an empty entry
    // ends the chain here, so the scene must supply six clips.
    if (ClipCount >= static_cast<int>(ClothClips.size()) || !ClothClips[ClipCount]) return;
    startRoutine(bringClip(ClothClips[ClipCount]));
}

Routine LaundryScene::bringClip(GameObject* clip) {
    co_await tweens::localMove(*clip, {0.78f, 2.27f, 1}, 1).ease(Ease::Linear).delay(0.2f);
    burstAt(hit1, *clip);
    ClipCount += 1;
    Log::info(std::to_string(ClipCount));
    // Only a clip that has arrived can be picked up, so no clip is placed before it is counted.
    makeDraggable<LaundrySDrag>(*clip, true);
}

Routine LaundryScene::stitchingIn() {
    co_await fadeSprite(BlackImg, 0.5f, 1);
    if (!StitchingClothPopup) co_return;
    co_await tweens::move(*StitchingClothPopup, {0, 0, 1}, 1).ease(Ease::InOutBack);
    // The needle can be dragged only when the close-up has stopped moving, so the tear it has to
    // reach is in its final place.
    if (GameObject* needle = needleObject.find()) makeDraggable<LaundrySDrag>(*needle, true);
}

void LaundryScene::NeedleBtn() {
    GameObject* pin = needlepin.find();
    setTappable(pin, true);
    cueTap(pin);
    setAlpha(childOf(needleObject.find(), 0), 1);
    // Goes from 0 to 1, so the first tap on the pin finds stitch 1.
    StitchCount += 1;
}

// One tap, one stitch: the needle goes down at the stitch, the stitch shows and the needle rests
// beside it. The ninth tap only takes the needle to the end of the tear.
void LaundryScene::TapToStitch() {
    GameObject* pin = needlepin.find();
    GameObject* needle = needleObject.find();
    GameObject* target = childOf(stitch(StitchCount).find(), 0);
    // Stays off while the needle moves; sew turns it on again once the stitch is visible.
    setTappable(pin, false);
    rebindAnimator(pin, true);
    setAlpha(childOf(needle, 0), 0);
    setAlpha(pinArrow.find(), 0);
    if (!needle || !target) return;
    Vec3 down = target->position();
    // Only x and y come from the stitch; z is fixed at 0.
    startRoutine(sew(needle, {down.x, down.y, 0}));
}

Routine LaundryScene::sew(GameObject* needle, Vec3 down) {
    co_await tweens::move(*needle, down, 0.7f).ease(Ease::Linear);
    GameObject* pin = needlepin.find();
    // Tap 8 shows the last stitch and raises the count to 9. Tap 9 fails this test, so it moves
    // the needle and goes on to the ending below.
    if (StitchCount <= kShownStitches) {
        GameObject* mark = stitch(StitchCount).find();
        if (mark) feedback::step(*mark);
        co_await fade(mark, 1, 0.5f);
        // Nothing is awaited between here and the increment below, so the next tap already finds
        // the raised count.
        setTappable(pin, true);
        cueTap(pin);
        setAlpha(pinArrow.find(), 1);
        rebindAnimator(pin, false);
        if (GameObject* rest = childOf(mark, 1)) needle->setLocalPosition(rest->position());
        StitchCount += 1;
        co_return;
    }
    Log::info("end of stitch and scene");
    setAnimatorOn(pin, false);
    setTappable(pin, false);
    setAlpha(childOf(needle, 0), 0);
    // The tear disappears now that all eight stitches are drawn over it.
    setAlpha(damage.find(), 0);
    if (!StitchingClothPopup) co_return;
    // The delay leaves the finished seam in view for a second before the close-up slides away.
    co_await tweens::move(*StitchingClothPopup, kPopupGone, 1).ease(Ease::InOutBack).delay(1);
    co_await fadeSprite(BlackImg, 0, 0.5f);
    roomClose();
}

void LaundryScene::roomCloseExtras() { feedback::milestone(); }

}  // namespace game
