/*
 * Runs the kitchen as a chain of tasks, from clearing the waste to the cooking. A tween brings a
 * tool in and makes it draggable on completion, KitchenDrag reports when the tool has done its
 * work, and the method it calls either aims the tool at the next target or sends it away and
 * brings in the next one. Steps without such a report are noticed in update, which polls child
 * counts and the door count. Progress lives in counters, partly static and partly in GameManager,
 * which KitchenDrag reads too; resetRoom has to set them before the first task.
 */
#include "game/rooms/kitchen/KitchenScene.h"

#include "game/rooms/common/CueEffects.h"
#include "game/rooms/common/DragFrame.h"
#include "game/rooms/common/Feedback.h"
#include "game/rooms/common/RoomHelpers.h"
#include "game/rooms/common/StepCues.h"
#include "game/rooms/common/Targets.h"
#include "game/rooms/kitchen/EggInBowl.h"
#include "game/rooms/kitchen/FloorItemsEffect.h"
#include "game/rooms/kitchen/FrigeItemsEffect.h"
#include "game/rooms/kitchen/KitchenDrag.h"
#include "game/rooms/kitchen/SceneSwitch.h"
#include "game/rooms/kitchen/WaterCollision.h"
#include "game/shell/GameManager.h"
#include "game/ui/TapButton.h"
#include "runtime/audio/SoundNames.h"
#include "runtime/core/Log.h"
#include "runtime/physics/Collider.h"
#include "runtime/render/Animator.h"
#include "runtime/render/Camera.h"
#include "runtime/render/Sprite.h"
#include "runtime/tween/Tween.h"

namespace game {

using namespace tt;

// Static, so they outlive a room object, and resetRoom sets them anew. KitchenDrag reads
// dishUnderTapCount to know which dish is being rinsed.
int KitchenScene::soapBottleMove = 1;
int KitchenScene::dishUnderTapCount = 0;
int KitchenScene::fridgeDoorsCount = 0;

namespace {
const Object dustbin{KitchenScene::names, "dustbin"};
const Object spraybottle{KitchenScene::names, "spraybottle"};
const Object spunchObject{KitchenScene::names, "spunch"};
const Object bottleObject{KitchenScene::names, "bottle"};
const Object bottleArrow{KitchenScene::names, "bottle_arrow"};
const Object spongeObject{KitchenScene::names, "sponge"};
const Object arrowOnTap{KitchenScene::names, "arrowOnTap"};
const Object tapObject{KitchenScene::names, "tap"};
const Object mobObject{KitchenScene::names, "mob"};
const Object bucketObject{KitchenScene::names, "bucket"};
const Object allItems{KitchenScene::names, "allItems"};
const Object popupObject{KitchenScene::names, "popup"};
const Object knifeparent{KitchenScene::names, "knifeparent"};
const Object fridgeInside{KitchenScene::names, "fridgeinside"};
const Object cuttingboard{KitchenScene::names, "cuttingboard"};
const Object allIngs{KitchenScene::names, "allIngs"};
const Sound sprayburstSound{KitchenScene::names, "sprayburst"};
const Sound tapwaterSound{KitchenScene::names, "tapwater"};
const ObjectSeries fridgeStains{KitchenScene::names, "fridgedrt", 1, 10};
const ObjectSeries dishes{KitchenScene::names, "diswash", 1, 4};
const ObjectSeries doors{KitchenScene::names, "door", 1, 2};
const ObjectSeries closedDoors{KitchenScene::names, "doorclosed_", 1, 2};
const Object doorArrows[] = {{KitchenScene::names, "d1Arrow"}, {KitchenScene::names, "d2Arrow"}};
const Object sceneSwitch{KitchenScene::names, "SceneSwitch"};
const Handler clickTapHandler{KitchenScene::names, "ClickTap"};
const Handler clickFridgeDoorHandler{KitchenScene::names, "clickFridgeDoor"};
const Handler clickPanHandler{KitchenScene::names, "clickPan"};

const Vec3 kDustbinPlace{3.73f, -4.6f, 0};
const Vec3 kDustbinGone{10.65f, -4.6f, 0};
const Vec3 kSprayBottleReady{-0.46f, -1.28f, 0};
const Vec3 kSprayBottleGone{-0.26f, -5.72f, 0};
const Vec3 kSpunchReady{-0.66f, -1.16f, 0};
const Vec3 kToolGone{-0.66f, -10, 0};
const Vec3 kSoapBottleReady{-2.83f, -1.31f, 0};
const Vec3 kMobReady{2.37f, -2.83f, 0};
const Vec3 kBucketReady{0, -2.23f, 0};
const Vec3 kBucketGone{0, -5, 0};
const Vec3 kPopupIn{0, -0.14f, 0};
const Vec3 kPopupGone{-11, -0.14f, 0};
// The first 11 entries of the waste list, indexes 0 to 10, carry FrigeItemsEffect and the later
// ones FloorItemsEffect, so the order of that list matters.
constexpr int kWasteAroundFridge = 11;
constexpr int kDustbinFull = 23;    // 21 waste items and the bin's own two children
constexpr int kAllItemsFull = 14;   // the fresh food's slots and the holder's own children
constexpr int kFridgeStains = 10;
constexpr int kSprayCount = 5;
constexpr int kSoapPlaces = 4;
constexpr int kDishes = 4;

}  // namespace

KitchenScene::KitchenScene()
    : RoomController("KitchenScene") {}

void KitchenScene::registerType(ComponentRegistry& registry) {
    auto type = registry.add<KitchenScene>("KitchenScene");
    lifecycleFields(type, "finalButton");
    type.field("waste", &KitchenScene::waste)
        .field("FridgeSpotPos", &KitchenScene::FridgeSpotPos)
        .field("soapBottlePos", &KitchenScene::soapBottlePos)
        .field("ings", &KitchenScene::ings)
        .field("fridgeItems", &KitchenScene::fridgeItems)
        .field("sink", &KitchenScene::sink)
        .field("eggOnBowl", &KitchenScene::eggOnBowl)
        .field("bowlCheck", &KitchenScene::bowlCheck)
        .field("myCamera", &KitchenScene::myCamera);
    registry.add<KitchenDrag>("KitchenDrag");
    registry.add<FrigeItemsEffect>("FrigeItemsEffect");
    registry.add<FloorItemsEffect>("FloorItemsEffect");
    registry.add<SceneSwitch>("SceneSwitch");
    registry.add<WaterCollision>("WaterCollision");
    registry.add<eggInBowl>("eggInBowl");
}

void KitchenScene::awake() {
    RoomController::awake();
    handle(clickTapHandler, [this] { ClickTap(); });
    handle(clickFridgeDoorHandler, [this](int num) { clickFridgeDoor(num); });
    handle(clickPanHandler, [this] { clickPan(); });
}

void KitchenScene::resetRoom() {
    GameManager& gm = GameManager::Instance();
    // The counters differ in their start because of when they are raised: the stain and spray
    // numbers name the first target at once, while spongeCleaning and dishUnderTapCount begin at 0
    // and are raised to 1 just before the first dish is opened for use.
    splashCount = 1;
    gm.fridgeDirtCout = 1;
    gm.spongeCleaning = 0;
    // True through the first transition; moveDishesToPlace turns it false right before starting
    // the second, which tells the two apart.
    gm.SwitchSceneLastCheck = true;
    soapBottleMove = 1;
    dishUnderTapCount = 0;
    slices = 0;
    ingCount = 0;
    knifeCheck = 1;
    CuttingBoardIngs = false;
    freshFridgeItems = false;
    fridgeDoorsCheck = false;
    fridgeDoorsCount = 0;
    findHolders();
}

// The holders the polls watch, found once: looking them up on every frame cost a seventh of a frame.
void KitchenScene::findHolders() {
    // The lookup finds active objects, so the holders have to be active by now; for one that is
    // null its poll returns straight away.
    dustbinHolder_ = named(dustbin);
    allItemsHolder_ = named(allItems);
    allIngsHolder_ = named(allIngs);
}

void KitchenScene::update() {
    // Each poll has a flag that it sets before acting, so a condition that stays true over many
    // frames starts its tweens once.
    pollDustbin();
    pollCutVegetables();
    pollFreshItems();
    pollDoors();
}

// Task 1: the dustbin comes in, waits a second where it stands, then the waste can be dragged.
void KitchenScene::firstLink() {
    if (settingsPanel) settingsPanel->setActive(true);
    GameObject* bin = named(dustbin);
    if (!bin) return;
    tweens::move(*bin, kDustbinPlace, 1).ease(Ease::OutBack).onComplete([this, bin] {
        if (settingsPanel) settingsPanel->setActive(true);
        // A move to the place the bin already holds: nothing shifts, and its one second serves as
        // the wait.
        tweens::move(*bin, kDustbinPlace, 1).ease(Ease::OutBack).onComplete([this] { wasteDraggable(); });
    });
}

void KitchenScene::wasteDraggable() {
    for (std::size_t i = 0; i < waste.size(); ++i) {
        if (!waste[i]) continue;
        makeDraggable<KitchenDrag>(*waste[i]);
        Behaviour* pulse = i < kWasteAroundFridge ? static_cast<Behaviour*>(waste[i]->get<FrigeItemsEffect>())
                                                  : static_cast<Behaviour*>(waste[i]->get<FloorItemsEffect>());
        if (pulse) pulse->setEnabled(true);
    }
}

void KitchenScene::pollDustbin() {
    GameObject* bin = dustbinHolder_;
    if (DustbinCheck || !bin || bin->childCount() != kDustbinFull) return;
    DustbinCheck = true;
    tweens::move(*bin, kDustbinGone, 1).ease(Ease::InOutBack).delay(0.7f).onComplete([] {
        GameObject* bottle = named(spraybottle);
        if (!bottle) return;
        tweens::move(*bottle, kSprayBottleReady, 1).ease(Ease::InOutBack).onComplete([bottle] {
            makeDraggable<KitchenDrag>(*bottle);
        });
    });
    feedback::namedPraise(feedback::didit, bin);
}

// Task 2: the bottle visits the five spots by itself, spraying foam on each.
void KitchenScene::showSpraySplash(GameObject& sprayBottle) {
    // Entered from KitchenDrag when the bottle arrives and again from sprayNextSpot after each
    // foam. splashCount runs 1 to 5 through the spots; at 6 the bottle leaves and the spunch comes
    // in.
    if (splashCount <= kSprayCount) {
        sprayNextSpot(sprayBottle);
        return;
    }
    Log::info("spunch for removing stains");
    tweens::move(sprayBottle, kSprayBottleGone, 0.7f).ease(Ease::InOutElastic).onComplete([] {
        GameObject* spunch = named(spunchObject);
        if (!spunch) return;
        tweens::move(*spunch, kSpunchReady, 0.7f).ease(Ease::InOutBack).onComplete([spunch] {
            makeDraggable<KitchenDrag>(*spunch);
            // Child 0 of the current stain is shown; KitchenDrag::spunchDrag hides it when that
            // stain is gone.
            setAlpha(childOf(named(fridgeStains(GameManager::Instance().fridgeDirtCout)), 0), 1);
        });
    });
}

void KitchenScene::sprayNextSpot(GameObject& bottle) {
    // The list counts from 0, splashCount from 1. The next spot is started from the foam's
    // completion, so the sequence goes on just as long as the entries are set and have a child.
    if (splashCount - 1 >= static_cast<int>(FridgeSpotPos.size()) || !FridgeSpotPos[splashCount - 1]) return;
    GameObject* spot = FridgeSpotPos[splashCount - 1];
    GameObject* sprayer = &bottle;
    // A spot takes 1.8 seconds: 0.3 delay and 0.5 move, then 0.5 delay and 0.5 for the foam to
    // grow. The five together take about 9 seconds.
    tweens::move(bottle, spot->localPosition(), 0.5f).ease(Ease::Linear).delay(0.3f).onComplete([this, spot, sprayer] {
        sprayburstSound.play();
        playEffect(sprayer->child(0));
        GameObject* foam = spot->child(0);
        if (!foam) return;
        tweens::scale(*foam, {0.4f, 0.4f, 0}, 0.5f).ease(Ease::OutElastic).delay(0.5f).onComplete([this, sprayer] {
            splashCount += 1;
            showSpraySplash(*sprayer);
        });
    });
}

// Task 3: one stain after the other; after the tenth the sponge leaves and the sink is brought in.
void KitchenScene::removeFridgeStains(GameObject& spunch) {
    GameManager& gm = GameManager::Instance();
    if (GameObject* stain = named(fridgeStains(gm.fridgeDirtCout))) feedback::step(*stain);
    // Raised after the feedback, which still belongs to the stain just cleaned, and before the
    // next lookup. After the tenth stain it reads 11, which ends the task.
    gm.fridgeDirtCout += 1;
    if (gm.fridgeDirtCout > kFridgeStains) {
        retire(spunch);
        Log::info("scene switch, now dish washing");
        tweens::move(spunch, kToolGone, 0.7f).ease(Ease::InOutBack).onComplete([this] { setSceneSwitchPlaying(true); });
        return;
    }
    GameObject* next = named(fridgeStains(gm.fridgeDirtCout));
    setAlpha(childOf(next, 0), 1);
    aimAt(spunch, next);
}

void KitchenScene::setSceneSwitchPlaying(bool on) {
    // Looked up including inactive objects, because named would not find a switch that is turned
    // off.
    GameObject* holder = sceneSwitch.findIncludingInactive();
    Animator* clip = holder ? holder->get<Animator>() : nullptr;
    if (!clip) return;
    // Rebinding before switching off puts the clip back to its start, so the second transition
    // plays from the beginning and not from the end of the first.
    if (!on) clip->rebind();
    clip->setEnabled(on);
}

// Task 4: the soap bottle comes in; dragged over the dishes it drops soap on four places by itself.
void KitchenScene::dishWashSoap() {
    GameObject* bottle = named(bottleObject);
    if (!bottle) return;
    tweens::move(*bottle, kSoapBottleReady, 0.7f).ease(Ease::OutSine).onComplete([bottle] {
        setAlpha(bottleArrow, 1);
        makeDraggable<KitchenDrag>(*bottle);
    });
}

// Called by KitchenDrag for the first place; the later places are reached through drops and
// reposBottle without the player.
void KitchenScene::putSoap(GameObject& bottle) { soapBottleToPlace(bottle); }

void KitchenScene::soapBottleToPlace(GameObject& bottle) {
    GameObject* place = soapBottleMove - 1 < static_cast<int>(soapBottlePos.size()) ? soapBottlePos[soapBottleMove - 1]
                                                                                    : nullptr;
    if (!place) return;
    GameObject* dropper = &bottle;
    // One place takes about 2 seconds: 0.7 for the move, then 0.3 and 1 for the waits in drops.
    // The four take about 8.
    tweens::move(bottle, place->position(), 0.7f).ease(Ease::OutSine).onComplete([this, dropper] {
        startRoutine(drops(dropper));
    });
}

Routine KitchenScene::drops(GameObject* bottle) {
    co_await wait(0.3f);
    playEffect(bottle->child(0));
    co_await wait(1);
    stopEffect(bottle->child(0));
    reposBottle();
}

void KitchenScene::reposBottle() {
    GameObject* bottle = named(bottleObject);
    if (!bottle) return;
    soapBottleMove += 1;
    // soapBottleMove goes from 1 to 4 over the places; at 5 the bottle is turned upright, undoing
    // the tilt given by KitchenDrag::soapBottleDrag, and leaves.
    if (soapBottleMove <= kSoapPlaces) {
        soapBottleToPlace(*bottle);
        return;
    }
    Log::info("soap done, washing sponge here");
    tweens::rotate(*bottle, {0, 0, 0}, 0.7f);
    // KitchenDrag shows this arrow again on a release, so it has to be hidden once more before the
    // bottle goes.
    setAlpha(bottleArrow, 0);
    Vec3 local = bottle->localPosition();
    tweens::move(*bottle, {local.x, -10, 0}, 0.7f).ease(Ease::OutSine).delay(0.5f).onComplete([] {
        GameObject* sponge = named(spongeObject);
        if (!sponge) return;
        tweens::scale(*sponge, {0.6f, 0.6f, 0}, 0.7f).ease(Ease::OutElastic).onComplete([sponge] {
            GameManager& gm = GameManager::Instance();
            // Must come before the sponge becomes draggable: KitchenDrag picks the dish by this
            // number, and the dish series starts at 1, not 0.
            gm.spongeCleaning += 1;
            makeDraggable<KitchenDrag>(*sponge);
            setAlpha(childOf(named(dishes(gm.spongeCleaning)), 2), 1);
        });
    });
}

// Task 5: one dish after the other; after the fourth the sponge leaves and the tap is shown.
void KitchenScene::soapinLayer(GameObject& sponge) {
    GameManager& gm = GameManager::Instance();
    if (GameObject* dish = named(dishes(gm.spongeCleaning))) feedback::step(*dish);
    gm.spongeCleaning += 1;
    // Dish 4 done gives 5, past the last dish, so the sponge is retired and the tap handle becomes
    // tappable once it is gone.
    if (gm.spongeCleaning > kDishes) {
        retire(sponge);
        Log::info("soap on dishes completed, turn on the tap for washing dishes");
        tweens::move(sponge, kToolGone, 0.7f).ease(Ease::InOutBack).onComplete([] {
            setAlpha(arrowOnTap, 1);
            GameObject* handle = childOf(named(tapObject), 0);
            setTappable(handle, true);
            cueTap(handle);
        });
        return;
    }
    GameObject* next = named(dishes(gm.spongeCleaning));
    setAlpha(childOf(next, 2), 1);
    aimAt(sponge, next);
}

// Task 6: the tap is turned on; each dish is held under the water until clean (WaterCollision).
void KitchenScene::ClickTap() {
    GameObject* tap = named(tapObject);
    GameObject* handle = childOf(tap, 0);
    if (!handle) return;
    // Switched off first, so a second tap cannot raise dishUnderTapCount again and skip a dish.
    setTappable(handle, false);
    tapwaterSound.play();
    setAlpha(arrowOnTap, 0);
    tweens::rotateBy(*handle, {0, 0, -21}, 0.7f).ease(Ease::Linear).onComplete([this, tap] {
        dishUnderTapCount += 1;
        playEffect(tap->child(1));
        enableDish(dishUnderTapCount);
    });
    // Does not wait for the handle to turn. It resets the clip of the first transition, which
    // moveDishesToPlace starts again after the last dish.
    setSceneSwitchPlaying(false);
}

void KitchenScene::enableDish(int number) {
    GameObject* dish = named(dishes(number));
    if (!dish) return;
    setAlpha(dish->child(2), 1);
    makeDraggable<KitchenDrag>(*dish);
}

void KitchenScene::moveDishesToPlace() {
    const std::string dishName = GameManager::Instance().allDishes;
    // allDishes holds the name of the dish to put away; its place has the same name with "a"
    // added, the scheme the fresh items' slots use too. If either is not active, nothing moves and
    // the count stays.
    GameObject* dish = named(ObjectName(names, dishName));
    GameObject* place = named(ObjectName(names, dishName + "a"));
    if (!dish || !place) return;
    tweens::move(*dish, place->position(), 0.7f).ease(Ease::Linear).onComplete([this, dish, place] {
        feedback::step(*place);
        dishUnderTapCount += 1;
        fade(place, 1, 0.5f);
        fade(dish, 0, 1);
        if (dishUnderTapCount <= kDishes) {
            enableDish(dishUnderTapCount);
            WaterCollision::check = true;
            return;
        }
        Log::info("dish washing finished");
        tapwaterSound.stop();
        stopEffect(childOf(named(tapObject), 1));
        GameManager::Instance().SwitchSceneLastCheck = false;
        setSceneSwitchPlaying(true);
    });
}

// Task 7: the mop comes in after the second transition.
void KitchenScene::showMob() {
    GameObject* mob = named(mobObject);
    if (!mob) return;
    tweens::move(*mob, kMobReady, 0.7f).ease(Ease::InOutBack).onComplete([mob] { makeDraggable<KitchenDrag>(*mob); });
}

void KitchenScene::floorCleaned(GameObject& mob) {
    // The mob was already retired by KitchenDrag, unlike the spunch and the sponge, which serve
    // several targets and are retired in this class after the last.
    if (GameObject* dirt = targetOf(mob)) feedback::step(*dirt);
    tweens::move(mob, kToolGone, 0.7f).ease(Ease::InOutBack).onComplete([this] {
        Log::info("place new items in the fridge");
        GameObject* bucket = named(bucketObject);
        if (!bucket) return;
        tweens::move(*bucket, kBucketReady, 0.7f).ease(Ease::InOutBack).onComplete([this] {
            for (GameObject* item : fridgeItems) {
                if (!item) continue;
                makeDraggable<KitchenDrag>(*item);
                if (!item->get<ScaleBtnEffect>()) item->add<ScaleBtnEffect>();
            }
        });
    });
}

// Task 8 ends when every fresh item's slot is under "allItems"; then the doors can be tapped.
void KitchenScene::pollFreshItems() {
    GameObject* holder = allItemsHolder_;
    // The child count grows as KitchenDrag::Place_items moves slots under this holder; the task
    // ends at exactly 14.
    if (freshFridgeItems || !holder || holder->childCount() != kAllItemsFull) return;
    freshFridgeItems = true;
    Log::info("fresh items placed");
    if (GameObject* bucket = named(bucketObject)) {
        tweens::move(*bucket, kBucketGone, 0.7f).ease(Ease::InOutElastic).onComplete([] {
            for (int n = 1; n <= 2; ++n) {
                GameObject* door = doors(n).findIncludingInactive();
                setTappable(door, true);
                cueTap(door);
                setAlpha(doorArrows[n - 1], 1);
            }
        });
    }
    feedback::namedPraise(feedback::welldone, named(fridgeInside));
}

// Task 9: each door closes on its tap.
void KitchenScene::clickFridgeDoor(int num) {
    GameObject* door = named(doors(num));
    if (!door) return;
    fridgeDoorsCount += 1;
    // A closed door must not be tapped twice: two taps on door 1 would bring fridgeDoorsCount to 2
    // and end the task with door 2 still open.
    setTappable(door, false);
    feedback::step(*door);
    // num has to be 1 or 2, since it indexes the two arrows as num - 1.
    setAlpha(doorArrows[num - 1], 0);
    setAlpha(door->child(0), 0);
    if (auto* sprite = door->get<Sprite>()) tweens::color(*sprite, {0, 0, 0, 0}, 0.2f);
    GameObject* closed = named(closedDoors(num));
    if (auto* sprite = closed ? closed->get<Sprite>() : nullptr) tweens::color(*sprite, {1, 1, 1, 1}, 0.5f);
}

void KitchenScene::pollDoors() {
    if (fridgeDoorsCheck || fridgeDoorsCount != 2) return;
    fridgeDoorsCheck = true;
    GameObject* popup = named(popupObject);
    if (!popup) return;
    tweens::move(*popup, kPopupIn, 0.7f).ease(Ease::InOutBack).onComplete([this] {
        // The knife is prepared when the popup has arrived, and ingCount goes from its reset value
        // 0 to 1 first.
        ingCount += 1;
        if (GameObject* knife = named(knifeparent)) knifeReady(*knife);
    });
}

void KitchenScene::pollCutVegetables() {
    GameObject* holder = allIngsHolder_;
    if (CuttingBoardIngs || !holder || holder->childCount() != 3) return;
    CuttingBoardIngs = true;
    // The camera zoom hangs on the popup's departure: 0.7 delay plus 0.7 move puts it 1.4 seconds
    // after the third child is noticed, while the praise below starts at once.
    if (GameObject* popup = named(popupObject))
        tweens::move(*popup, kPopupGone, 0.7f).ease(Ease::InOutBack).delay(0.7f).onComplete([this] { CamZoomIn(); });
    feedback::namedPraise(feedback::awesome, named(cuttingboard));
}

}  // namespace game
