#include "game/rooms/laundry/LaundryScene.h"

#include "game/rooms/common/CueEffects.h"
#include "game/rooms/common/DragFrame.h"
#include "game/rooms/common/Feedback.h"
#include "game/rooms/common/TapButton.h"
#include "game/rooms/kitchen/SceneSwitch.h"
#include "game/rooms/laundry/LaundryObjects.h"
#include "game/rooms/laundry/LaundrySDrag.h"
#include "game/rooms/laundry/ScrewCol.h"
#include "game/rooms/laundry/handleRotation.h"
#include "runtime/core/Log.h"
#include "runtime/physics/Collider.h"
#include "runtime/render/Animator.h"
#include "runtime/render/ParticleEffect.h"
#include "runtime/render/Sprite.h"
#include "runtime/tween/Tween.h"

namespace game {

using namespace tt;
using namespace laundry;

int LaundryScene::TwoNutsCheck = 0;
int LaundryScene::ClipCount = 0;
int LaundryScene::StitchCount = 0;

namespace {
const Vec3 kToolReady{-3.3f, -0.84f, 1};
const Vec3 kSD2Waiting{-3.86f, -4.51f, 0};
const Vec3 kPopupGone{12, 0, 1};
constexpr int kStands = 2;
constexpr int kHungCloths = 6;
constexpr int kClips = 6;
constexpr int kShownStitches = 8;

void fadeTo(Sprite* sprite, float alpha, float seconds, std::function<void()> then = {}) {
    if (!sprite) return;
    Tween t = tweens::color(*sprite, {1, 1, 1, alpha}, seconds);
    if (then) t.onComplete(std::move(then));
}

void fadeTo(GameObject* object, float alpha, float seconds, std::function<void()> then = {}) {
    fadeTo(object ? object->get<Sprite>() : nullptr, alpha, seconds, std::move(then));
}

void setAnimatorOn(GameObject* object, bool on) {
    if (auto* anim = object ? object->get<Animator>() : nullptr) anim->setEnabled(on);
}


// A turning handle is done: it no longer turns or takes the pointer.
void retireHandle(GameObject& handle) {
    if (auto* turning = handle.get<handleRotation>()) handle.remove(*turning);
    if (auto* circle = handle.get<CircleCollider2D>()) handle.remove(*circle);
}

void makeDraggableWithPulse(GameObject& item) {
    makeDraggable<LaundrySDrag>(item);
    if (auto* pulse = item.get<ScaleBtnEffect>())
        pulse->setEnabled(true);
    else
        item.add<ScaleBtnEffect>();
}
}  // namespace

LaundryScene::LaundryScene()
    : RoomController({.grandmotherLine = "There are a lot of dirty and smelly clothes out here.",
                      .girlLine = "Don't worry, let me see how perfectly i can wash them for you",
                      .grandmotherInterval = 0.04f,
                      .girlInterval = 0.05f,
                      .slideOutX = 10.45f}) {}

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
    handle("machineBtn", [this] { machineBtn(); });
    handle("ClothBtn", [this] { ClothBtn(); });
    handle("CloseMDoor", [this] { CloseMDoor(); });
    handle("TapToStitch", [this] { TapToStitch(); });
    // The scene transition's call while the screen is covered (see SceneSwitch).
    handle("RemoveWasingMachine", [this] { RemoveWasingMachine(); });
}

void LaundryScene::resetRoom() {
    WashedClothCheck = false;
    StandsCheck = false;
    if (GameObject* holder = engine().findIncludingInactive("SceneSwitch")) SwitchScene = holder->get<SceneSwitch>();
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
    if (WasingMachineTap)
        if (auto* box = WasingMachineTap->gameObject().get<BoxCollider>()) box->setEnabled(true);
    fadeTo(ArrowIndicator, 1, 0.5f);
}

// The close-up spins in over the dimmer and the screwdriver bounces up beside it.
void LaundryScene::machineBtn() {
    if (WasingMachineTap) setTappable(&WasingMachineTap->gameObject(), false);
    fadeTo(ArrowIndicator, 0, 1);
    fadeTo(BlackImg, 0.5f, 1, [this] {
        if (!WashingMachinePopup) return;
        tweens::rotateBy(*WashingMachinePopup, {0, 0, 1080}, 1).ease(Ease::Linear).delay(0.3f);
        tweens::scale(*WashingMachinePopup, {1, 1, 1}, 1).ease(Ease::Linear).delay(0.3f).onComplete([this] {
            bringScrewdriver(ScrewDriver);
        });
    });
}

void LaundryScene::bringScrewdriver(GameObject* screwdriver) {
    if (!screwdriver) return;
    tweens::move(*screwdriver, kToolReady, 1).ease(Ease::OutBounce).delay(0.3f).onComplete([screwdriver] {
        if (!screwdriver->get<LaundrySDrag>()) makeDraggable<LaundrySDrag>(*screwdriver);
    });
}

// The third jolt has ended: the broken door falls away and the new one grows in, ready to drag.
void LaundryScene::DropBrokenDoor() {
    Log::info("drop door");
    if (SDFront) retireHandle(*SDFront);
    feedback::namedPraise("didit");
    if (!BrokenDoor) return;
    BrokenDoor->setParent(&gameObject());
    Vec3 fall{BrokenDoor->localPosition().x, -5.33f, 1};
    tweens::move(*BrokenDoor, fall, 1).ease(Ease::Linear).delay(0.3f).onComplete([this] {
        fadeTo(SDFront, 0, 0.5f, [this] {
            SDFront->setLocalScale({0.4f, 0.4f, 0.4f});
            SDFront->setActive(false);
            if (ScrewDriver) ScrewDriver->setLocalPosition({-3.86f, -3.9f, 0});
            if (!CorrectDoor) return;
            tweens::scale(*CorrectDoor, {1, 1, 1}, 1).ease(Ease::OutElastic).delay(0.3f).onComplete([this] {
                makeDraggable<LaundrySDrag>(*CorrectDoor);
            });
        });
    });
}

// The new door slides into its frame, its two nuts grow on it and the second screwdriver comes.
void LaundryScene::NewDoorFixed() {
    feedback::randomPraise();
    if (!CorrectDoor) return;
    tweens::localMove(*CorrectDoor, {0.1f, 0.23f, 1}, 1).ease(Ease::Linear).delay(0.3f).onComplete([this] {
        if (Nut1) tweens::scale(*Nut1, {1, 1, 1}, 1).ease(Ease::OutElastic).delay(0.1f);
        if (!Nut2) return;
        tweens::scale(*Nut2, {1, 1, 1}, 1).ease(Ease::OutElastic).delay(0.3f).onComplete([this] {
            bringScrewdriver(SD2);
        });
    });
}

// A nut handle has shrunk to tight. After the first, the screwdriver comes back for the second nut;
// after the second, the close-up leaves and the mended machine waits for the clothes.
void LaundryScene::ScrewsTightened(GameObject& screw) {
    TwoNutsCheck += 1;
    retireHandle(screw);
    if (TwoNutsCheck == 1) {
        if (SD2) SD2->setPosition(kSD2Waiting);
        fadeTo(SDf1, 0, 0.5f);
        if (SD2) SD2->setActive(true);
        if (GameObject* mark = childOf(SDf1, 0)) mark->setActive(false);
        if (Nut2)
            if (auto* box = Nut2->get<BoxCollider>()) box->isTrigger = true;
        bringScrewdriver(SD2);
        return;
    }
    if (TwoNutsCheck != 2) return;
    fadeTo(SDf2, 0, 0.5f);
    if (GameObject* mark = childOf(SDf2, 0)) mark->setActive(false);
    if (SD2) SD2->setPosition(kSD2Waiting);
    if (BgMachineCorrectDoor) BgMachineCorrectDoor->setActive(true);
    if (BgMachineBrokenDoor) BgMachineBrokenDoor->setActive(false);
    feedback::namedPraise("nicework");
    if (!WashingMachinePopup) return;
    tweens::move(*WashingMachinePopup, kPopupGone, 1).ease(Ease::OutBack).delay(0.5f).onComplete([this] {
        fadeTo(BlackImg, 0, 0.5f, [] {
            Log::info("washing machine repaired");
            setTappable(named("clothes"), true);
            GameObject* arrow = named("indicator3");
            fadeTo(arrow, 1, 0.5f);
            setAnimatorOn(arrow, true);
        });
    });
}

// The dirty clothes jump into the drum; then the powder is wanted.
void LaundryScene::ClothBtn() {
    GameObject* clothes = named("clothes");
    if (!clothes) return;
    setTappable(clothes, false);
    GameObject* arrow = named("indicator3");
    fadeTo(arrow, 0, 0.5f);
    setAnimatorOn(arrow, false);
    tweens::scale(*clothes, {0, 0, 1}, 1).ease(Ease::Linear).delay(0.3f);
    tweens::localJump(*clothes, {0.06f, -0.59f, 1}, 1, 1, 0.7f).ease(Ease::Linear).onComplete([this] {
        feedback::playEffect("hit3");
        GameObject* inDrum = named("cloth in machine");
        if (!inDrum) return;
        tweens::scale(*inDrum, {2, 2, 1}, 1).ease(Ease::OutBounce).onComplete([this] {
            fadeTo(named("indicator5"), 1, 0.5f);
            if (PowderPack) makeDraggableWithPulse(*PowderPack);
        });
    });
}

// The pack tips over the drum, pours, stands up again and goes back to its shelf.
void LaundryScene::RotatePowderPack(GameObject& powederpack) {
    GameObject* pack = &powederpack;
    tweens::rotateBy(*pack, {0, 0, 61}, 1).ease(Ease::InOutBack).delay(0.3f).onComplete([pack] {
        feedback::playEffect("surfpar");
        GameObject* layer = named("powderlayer");
        if (!layer) return;
        tweens::scale(*layer, {2, 2, 1}, 1).ease(Ease::Linear).delay(0.3f).onComplete([pack] {
            if (auto* pour = named("surfpar") ? named("surfpar")->get<ParticleEffect>() : nullptr) pour->stop();
            tweens::rotate(*pack, {0, 0, 0}, 0.7f).ease(Ease::Linear);
            feedback::play("welldone");
            feedback::playEffect("hit3");
            tweens::move(*pack, {4.33f, 1.38f, 1}, 1).ease(Ease::Linear).onComplete([pack] {
                setOrder(*pack, 5);
                setAlpha(named("indicator6"), 1);
                setTappable(named("opendoor"), true);
            });
        });
    });
}

void LaundryScene::CloseMDoor() {
    setAlpha(named("indicator6"), 0);
    setTappable(named("opendoor"), false);
    feedback::play("machinesound");
    feedback::play("doorclose");
    if (MDoorOpen) MDoorOpen->setActive(false);
    if (MDoorClose) MDoorClose->setActive(true);
    startRoutine(WasingClothes());
}

Routine LaundryScene::WasingClothes() {
    co_await wait(0.5f);
    GameObject* machine = named("machineclosed");
    setAnimatorOn(machine, true);
    co_await wait(4);
    setAnimatorOn(machine, false);
    if (machine) machine->setLocalEulerAngles({0, 0, 0});
    feedback::stop("machinesound");
    feedback::playEffect("hit3");
    feedback::playEffect("task");
    if (SwitchScene) setAnimatorOn(&SwitchScene->gameObject(), true);
}

// While the transition covers the screen, the machine goes and the two stands come.
void LaundryScene::RemoveWasingMachine() {
    if (FullWasingMachine) FullWasingMachine->setActive(false);
    for (GameObject* stand : ClothStands)
        if (stand) stand->setActive(true);
}

// Both stands stand: the rope stretches between them and the bucket of washed clothes slides in.
void LaundryScene::pollStands() {
    GameObject* fixed = named("StandFixed");
    if (StandsCheck || !fixed || fixed->childCount() != kStands) return;
    StandsCheck = true;
    GameObject* rope = named("rope");
    if (!rope) return;
    tweens::scale(*rope, {1, 1, 1}, 0.7f).ease(Ease::OutElastic).delay(0.5f).onComplete([this] {
        GameObject* bucket = named("bucket");
        if (!bucket) return;
        tweens::move(*bucket, {0, -2.97f, 1}, 1).ease(Ease::InOutBack).onComplete([this] {
            for (GameObject* cloth : WashedCloths)
                if (cloth) tweens::scale(*cloth, {1, 1, 1}, 1).ease(Ease::Linear);
            for (GameObject* cloth : BucketCloths)
                if (cloth) makeDraggable<LaundrySDrag>(*cloth);
        });
        Log::info("show wahsed cloths here");
        feedback::playEffect("hit3");
    });
}

void LaundryScene::pollRope() {
    GameObject* rope = named("rope");
    if (WashedClothCheck || !rope || rope->childCount() != kHungCloths) return;
    WashedClothCheck = true;
    MoveClip();
    Log::info("cloths hanged, show clips");
}

// Brings the next clip; after the sixth has been placed, opens the stitching close-up.
void LaundryScene::MoveClip() {
    Log::info("clips");
    if (ClipCount < kClips) {
        if (ClipCount >= static_cast<int>(ClothClips.size()) || !ClothClips[ClipCount]) return;
        GameObject* clip = ClothClips[ClipCount];
        tweens::localMove(*clip, {0.78f, 2.27f, 1}, 1).ease(Ease::Linear).delay(0.2f).onComplete([clip] {
            feedback::playEffect("hit1");
            ClipCount += 1;
            Log::info(std::to_string(ClipCount));
            // Only a clip that has arrived can be picked up, so no clip is placed before it is counted.
            makeDraggableWithPulse(*clip);
        });
        return;
    }
    Log::info("clips fixed, show stitching popup");
    fadeTo(BlackImg, 0.5f, 1, [this] {
        if (!StitchingClothPopup) return;
        tweens::move(*StitchingClothPopup, {0, 0, 1}, 1).ease(Ease::InOutBack).onComplete([] {
            if (GameObject* needle = named("needle")) makeDraggableWithPulse(*needle);
        });
    });
}

void LaundryScene::NeedleBtn() {
    setTappable(named("needlepin"), true);
    setAlpha(childOf(named("needle"), 0), 1);
    StitchCount += 1;
}

// One tap, one stitch: the needle goes down at the stitch, the stitch shows and the needle rests
// beside it. The ninth tap only takes the needle to the end of the tear.
void LaundryScene::TapToStitch() {
    GameObject* pin = named("needlepin");
    GameObject* needle = named("needle");
    GameObject* target = childOf(named(numbered("stitch", StitchCount)), 0);
    setTappable(pin, false);
    if (auto* anim = pin ? pin->get<Animator>() : nullptr) {
        anim->rebind();
        anim->setEnabled(true);
    }
    setAlpha(childOf(needle, 0), 0);
    if (!needle || !target) return;
    Vec3 down = target->position();
    tweens::move(*needle, {down.x, down.y, 0}, 0.7f).ease(Ease::Linear).onComplete([this] {
        if (StitchCount <= kShownStitches)
            stitchDone();
        else
            endOfStitching();
    });
}

void LaundryScene::stitchDone() {
    fadeTo(named(numbered("stitch", StitchCount)), 1, 0.5f, [] {
        GameObject* pin = named("needlepin");
        setTappable(pin, true);
        if (auto* anim = pin ? pin->get<Animator>() : nullptr) {
            anim->setEnabled(false);
            anim->rebind();
        }
        GameObject* rest = childOf(named(numbered("stitch", StitchCount)), 1);
        if (GameObject* needle = named("needle"); needle && rest) needle->setLocalPosition(rest->position());
        StitchCount += 1;
    });
}

void LaundryScene::endOfStitching() {
    Log::info("end of stitch and scene");
    GameObject* pin = named("needlepin");
    setAnimatorOn(pin, false);
    setTappable(pin, false);
    setAlpha(childOf(named("needle"), 0), 0);
    setAlpha(named("damage"), 0);
    if (!StitchingClothPopup) return;
    tweens::move(*StitchingClothPopup, kPopupGone, 1).ease(Ease::InOutBack).delay(1).onComplete([this] {
        fadeTo(BlackImg, 0, 0.5f, [this] { roomClose(); });
    });
}

void LaundryScene::roomCloseExtras() { feedback::milestone(); }

}  // namespace game
