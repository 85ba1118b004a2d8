#include "game/rooms/bedroom/BedroomScene.h"

#include "game/rooms/bedroom/BedroomDrag.h"
#include "game/rooms/bedroom/BedroomObjects.h"
#include "game/rooms/common/Collector.h"
#include "game/rooms/common/CueEffects.h"
#include "game/rooms/common/DragFrame.h"
#include "game/rooms/common/Feedback.h"
#include "game/rooms/common/TapButton.h"
#include "game/shell/GameManager.h"
#include "runtime/core/Log.h"
#include "runtime/input/Input.h"
#include "runtime/physics/Collider.h"
#include "runtime/render/Animator.h"
#include "runtime/tween/Tween.h"

namespace game {

using namespace tt;
using namespace bedroom;

namespace {
constexpr int kDustbinFull = 8;      // six waste items and the bin's own two children
constexpr int kBedroomItemsFull = 10;
constexpr int kStains = 8;
constexpr int kWebs = 4;
const Vec3 kSpunchGone{5.23f, -10, 0};
const Vec3 kShovelBack{-1.55f, -2.97f, 0};
const Vec3 kShovelAtDish{-3, -0.9f, 1};
const Vec3 kRollerReady{-3.81f, -2.52f, 0};
const Vec3 kHammerReady{-2.8f, 0.58f, 0};
const Vec3 kHammerGone{-10, 0.58f, 0};
const Vec3 kFloorBtnPlace{3.67f, 1.26f, 0};
const Vec3 kWallBtnPlace{3.67f, -0.32f, 0};
const Vec3 kPopupParked{-3.13f, 0, 0};
constexpr float kPopupOpenX = 7.72f;

// Enables what the scene gave the item disabled: its box collider, its drag behaviour and its pulse.
void wakeItem(GameObject* item) {
    if (!item) return;
    makeDraggable<BedroomDrag>(*item);
    if (auto* pulse = item->get<ScaleBtnEffect>()) pulse->setEnabled(true);
}

void showArrow(GameObject* arrow) {
    if (!arrow) return;
    if (auto* bob = arrow->get<DownArrowEffect>()) bob->setEnabled(true);
    setAlpha(arrow, 1);
}

Animator* animatorOf(GameObject* object) { return object ? object->get<Animator>() : nullptr; }

void setAnimatorEnabled(GameObject* object, bool on) {
    if (Animator* anim = animatorOf(object)) anim->setEnabled(on);
}

// The collider a freshly added drag behaviour brought, reshaped to the part the finger should hold.
void reshapeCollider(GameObject& object, Vec3 center, Vec3 size) {
    if (auto* box = object.get<BoxCollider>()) {
        box->center = center;
        box->setSize(size);
    }
}

void setTapButton(GameObject* object, bool on) {
    if (auto* tap = object ? object->get<TapButton>() : nullptr) tap->setEnabled(on);
}

// Choice n of a 1-based list; numbers outside the list choose nothing.
const std::string* choice(const std::vector<std::string>& pictures, int num) {
    if (num < 1 || num > static_cast<int>(pictures.size())) return nullptr;
    return &pictures[static_cast<std::size_t>(num - 1)];
}

void showPicture(const std::string& objectName, const std::string& picture) {
    GameObject* object = named(objectName);
    if (auto* sprite = object ? object->get<Sprite>() : nullptr) {
        sprite->setColor({1, 1, 1, 1});
        sprite->image = picture;
    }
}
}  // namespace

BedroomScene::BedroomScene()
    : RoomController({.grandmotherLine = "Ugh! There is so much mess in the room. I will have to arrange the things now.",
                      .girlLine = "Wait granny! you should take rest, i will have it done for you.",
                      .grandmotherInterval = 0.05f,
                      .girlInterval = 0.05f,
                      .slideOutX = 15}) {}

void BedroomScene::registerType(ComponentRegistry& registry) {
    auto type = registry.add<BedroomScene>("BedroomScene");
    lifecycleFields(type, "nextBtn");
    type.field("wasteObjs", &BedroomScene::wasteObjs)
        .field("bedRoomItems", &BedroomScene::bedRoomItems)
        .field("damagedChair", &BedroomScene::damagedChair)
        .field("repairedChair", &BedroomScene::repairedChair)
        .field("wallSprites", &BedroomScene::wallSprites)
        .field("floorSprites", &BedroomScene::floorSprites);
    registry.add<BedroomDrag>("BedroomDrag");
    registry.add<hammerHit>("hammerHit");
}

void BedroomScene::awake() {
    RoomController::awake();
    handle("ReposShovel", [this] { ReposShovel(); });
    handle("clickChair", [this] { clickChair(); });
    handle("brokenChair", [this] { brokenChair(); });
    handle("floorWallBtns", [this](int num) { floorWallBtns(num); });
    handle("clickWalls", [this](int num) { clickWalls(num); });
    handle("clickFloors", [this](int num) { clickFloors(num); });
}

void BedroomScene::resetRoom() {
    GameManager::Instance().fridgeDirtCout = 0;
    DustbinCheck = false;
    BedRoomItemsCheck = false;
    bothBtnCheck = false;
    wallBtnCheck = false;
    floorBtnCheck = false;
    ShovelCheck = true;
    Input::get().multiTouchEnabled = false;
}

void BedroomScene::update() {
    pollDustbin();
    pollBedroomItems();
    pollChoices();
}

// Task 1: the dustbin rises, then the waste can be dragged into it.
void BedroomScene::firstLink() {
    if (settingsPanel) settingsPanel->setActive(true);
    GameObject* bin = named("dustbin");
    if (!bin) return;
    tweens::moveY(*bin, -5.33f, 1).ease(Ease::InOutBack).delay(0.7f).onComplete([this] {
        for (GameObject* waste : wasteObjs) wakeItem(waste);
        if (settingsPanel) settingsPanel->setActive(true);
    });
}

// Poll A: the waste is in; the dustbin sinks and the sponge comes down to its shelf.
void BedroomScene::pollDustbin() {
    GameObject* bin = named("dustbin");
    if (DustbinCheck || !bin || bin->childCount() != kDustbinFull) return;
    DustbinCheck = true;
    feedback::namedPraise("nicework");
    tweens::moveY(*bin, -8, 1).ease(Ease::InOutElastic).delay(0.7f).onComplete([] {
        GameObject* spunch = named("spunch");
        if (!spunch) return;
        tweens::moveY(*spunch, 1.25f, 1).ease(Ease::InOutElastic).onComplete([spunch] {
            makeDraggable<BedroomDrag>(*spunch);
            GameManager::Instance().fridgeDirtCout += 1;
        });
    });
}

// Task 2: one stain after the other; after the eighth the sponge leaves and the duster comes.
void BedroomScene::removeStains(GameObject& spunch) {
    int& counter = GameManager::Instance().fridgeDirtCout;
    counter += 1;
    if (counter <= kStains) {
        showArrow(childOf(named(numbered("dirt", counter)), 0));
        return;
    }
    Log::info("dirt removed, remove webs now");
    retire(spunch);
    stopIfPlaying("rubbing");
    feedback::randomPraise();
    tweens::move(spunch, kSpunchGone, 0.7f).ease(Ease::InOutElastic).onComplete([] {
        GameObject* duster = named("duster");
        if (!duster) return;
        tweens::moveX(*duster, -3.93f, 0.7f).ease(Ease::InOutElastic).onComplete([duster] {
            GameManager::Instance().fridgeDirtCout = 1;
            makeDraggable<BedroomDrag>(*duster);
        });
    });
}

// Task 3: one web after the other; after the fourth the duster leaves and the bedroom items wake.
void BedroomScene::removeWeb(GameObject& duster) {
    int& counter = GameManager::Instance().fridgeDirtCout;
    counter += 1;
    if (counter <= kWebs) {
        showArrow(childOf(named(numbered("web", counter)), 0));
        return;
    }
    Log::info("web removed");
    retire(duster);
    stopIfPlaying("cleaning");
    stopEffectOf(duster.child(0));
    feedback::randomPraise();
    tweens::moveX(duster, -10, 0.7f).ease(Ease::InOutElastic).onComplete([this] {
        for (GameObject* item : bedRoomItems) wakeItem(item);
    });
}

// Poll B: the room is tidy; the cement dish and the shovel come in.
void BedroomScene::pollBedroomItems() {
    GameObject* holder = named("_BedroomItems");
    if (BedRoomItemsCheck || !holder || holder->childCount() != kBedroomItemsFull) return;
    BedRoomItemsCheck = true;
    feedback::namedPraise("didit");
    GameObject* bin = named("dustbin");
    if (!bin) return;
    tweens::moveY(*bin, -8, 1).ease(Ease::InOutElastic).delay(0.7f).onComplete([] {
        if (GameObject* dish = named("cementdish")) tweens::moveY(*dish, -3.11f, 1).ease(Ease::InOutElastic).delay(0.3f);
        GameObject* shovel = named("shovel");
        if (!shovel) return;
        tweens::moveX(*shovel, -3.84f, 1).ease(Ease::InOutElastic).delay(0.3f).onComplete([shovel] {
            makeDraggable<BedroomDrag>(*shovel);
        });
    });
}

// Task 5: the shovel hops over the dish and scoops; its animation ends in the relay (ReposShovel).
void BedroomScene::FillCementOnShovel(GameObject& shovel) {
    GameObject* scoop = &shovel;
    tweens::localJump(shovel, kShovelAtDish, 1, 1, 0.5f).ease(Ease::Linear).delay(0.2f).onComplete([scoop] {
        if (Animator* anim = animatorOf(scoop)) {
            anim->setEnabled(true);
            anim->play("bedRoomShovel");
        }
    });
}

void BedroomScene::ReposShovel() {
    GameObject* shovel = named("shovel");
    if (!shovel) return;
    setAnimatorEnabled(shovel, false);
    tweens::move(*shovel, kShovelBack, 0.7f).ease(Ease::OutElastic).delay(0.2f).onComplete([shovel] {
        makeDraggable<BedroomDrag>(*shovel);
        shovel->remove<ShovelRepos>();
    });
}

void BedroomScene::CementDishOut() {
    feedback::randomPraise();
    if (GameObject* dish = named("cementdish"))
        tweens::move(*dish, {dish->position().x, -10, 0}, 1).ease(Ease::InOutElastic).delay(0.3f);
    GameObject* shovel = named("shovel");
    if (!shovel) return;
    tweens::move(*shovel, {shovel->position().x, -10, 0}, 1).ease(Ease::InOutElastic).delay(0.3f).onComplete([] {
        Log::info("wall crack repaired, do paint now");
        stopEffectOf(named("cementpar"));
        GameObject* roller = named("paintroller");
        if (!roller) return;
        tweens::move(*roller, kRollerReady, 1).ease(Ease::InOutElastic).onComplete([roller] {
            makeDraggable<BedroomDrag>(*roller);
        });
    });
}

// Task 6 ends: the roller leaves and the broken chair can be tapped.
void BedroomScene::paintRollerOut(GameObject& roller) {
    feedback::play("awesome");
    feedback::playEffect("shinystars1");
    feedback::playEffect("task");
    tweens::move(roller, {roller.position().x, -10, 0}, 1).ease(Ease::InOutElastic).delay(0.3f).onComplete([] {
        Log::info("paint done, fix the chair");
        setTappable(named("BrokenChair"), true);
        setAlpha("indicator3", 1);
    });
}

// Task 7: the close-up of the chair pops in; the broken leg is tapped away, the new leg and the hammer follow.
void BedroomScene::clickChair() {
    setTappable(named("BrokenChair"), false);
    setAlpha("indicator3", 0);
    GameObject* popup = named("pop up");
    if (!popup) return;
    tweens::moveX(*popup, 0, 1).ease(Ease::InOutBack).delay(0.5f).onComplete([] {
        setTapButton(named("chairleg1"), true);
        setAlpha("indicator4", 1);
    });
}

void BedroomScene::brokenChair() {
    GameObject* oldLeg = named("chairleg1");
    if (!oldLeg) return;
    setTapButton(oldLeg, false);
    setAlpha("indicator4", 0);
    tweens::moveY(*oldLeg, 10, 1).ease(Ease::InOutElastic).delay(0.3f).onComplete([] {
        GameObject* newLeg = named("chairleg2");
        if (!newLeg) return;
        makeDraggable<BedroomDrag>(*newLeg);
        reshapeCollider(*newLeg, {0, 0, -0.1f}, {0.33f, 1.55f, 0.5f});
    });
}

void BedroomScene::showHammer() {
    GameObject* hammer = named("hammer");
    if (!hammer) return;
    tweens::move(*hammer, kHammerReady, 0.7f).ease(Ease::InOutElastic).delay(0.3f).onComplete([hammer] {
        makeDraggable<BedroomDrag>(*hammer);
        reshapeCollider(*hammer, {0.5f, 0.63f, -0.1f}, {1.53f, 1.33f, 1});
    });
}

void BedroomScene::fixLeg(GameObject& hammer) { setAnimatorEnabled(&hammer, true); }

void BedroomScene::hammeringDone() {
    feedback::play("nicework");
    feedback::playEffect("shinystars1");
    GameObject* hammer = named("hammer");
    setAnimatorEnabled(hammer, false);
    feedback::stop("hammering");
    feedback::playEffect("hit2");
    if (!hammer) return;
    tweens::move(*hammer, kHammerGone, 0.7f).ease(Ease::InOutElastic).delay(0.3f).onComplete([this] {
        if (repairedChair) repairedChair->setActive(true);
        if (damagedChair) damagedChair->setActive(false);
        feedback::playEffect("hit4");
        GameObject* popup = named("pop up");
        if (!popup) return;
        tweens::moveX(*popup, 20, 1).ease(Ease::InOutElastic).onComplete([this] { bringFloorAndWallButtons(); });
    });
}

void BedroomScene::bringFloorAndWallButtons() {
    GameObject* floorBtn = named("floorbtn");
    GameObject* wallBtn = named("wallbtn");
    if (!floorBtn || !wallBtn) return;
    tweens::move(*floorBtn, kFloorBtnPlace, 0.7f).ease(Ease::InOutBack).delay(0.1f);
    tweens::move(*wallBtn, kWallBtnPlace, 0.7f).ease(Ease::InOutBack).delay(0.3f).onComplete([floorBtn, wallBtn] {
        setTapButton(floorBtn, true);
        setTapButton(wallBtn, true);
    });
}

// Task 8: one panel of pictures opens at a time; opening one snaps the other back.
void BedroomScene::floorWallBtns(int num) {
    const char* button = num == 1 ? "wallbtn" : num == 2 ? "floorbtn" : nullptr;
    if (!button) return;
    GameObject* opening = named(num == 1 ? "wallPopup" : "floorPopup");
    GameObject* closing = named(num == 1 ? "floorPopup" : "wallPopup");
    setTappable(named(button), false);
    if (closing) {
        tweens::kill(*closing);  // a slide still under way would bring it back over the other panel
        closing->setLocalPosition(kPopupParked);
    }
    if (opening) tweens::localMoveX(*opening, kPopupOpenX, 0.7f).ease(Ease::InOutBack);
}

void BedroomScene::clickWalls(int num) {
    const std::string* picture = choice(wallSprites, num);
    if (!picture) return;
    setTappable(named("wallbtn"), true);
    showPicture("wall", *picture);
    wallBtnCheck = true;
}

void BedroomScene::clickFloors(int num) {
    const std::string* picture = choice(floorSprites, num);
    if (!picture) return;
    setTappable(named("floorbtn"), true);
    showPicture("floor", *picture);
    floorBtnCheck = true;
}

// Poll C: a floor and a wall have been chosen; the room ends.
void BedroomScene::pollChoices() {
    if (bothBtnCheck || !floorBtnCheck || !wallBtnCheck) return;
    roomClose();
    bothBtnCheck = true;
}

void BedroomScene::roomCloseExtras() {
    Log::info("scene end, nextb btn");
    feedback::milestone();
    feedback::playEffect("roomshiner");
}

void hammerHit::awake() {
    handle("hammerStops", [this] { hammerStops(); });
}

void hammerHit::start() {
    if (GameObject* room = engine().findIncludingInactive("BedroomScene")) stopAnim = room->get<BedroomScene>();
}

void hammerHit::hammerStops() {
    if (stopAnim) stopAnim->hammeringDone();
}

}  // namespace game
