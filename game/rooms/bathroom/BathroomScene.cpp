#include "game/rooms/bathroom/BathroomScene.h"

#include "game/rooms/bathroom/BathroomDrag.h"
#include "game/rooms/bathroom/BathroomObjects.h"
#include "game/rooms/bathroom/ClipRelays.h"
#include "game/rooms/bathroom/Germs.h"
#include "game/rooms/common/CueEffects.h"
#include "game/rooms/common/Feedback.h"
#include "game/rooms/common/TapButton.h"
#include "game/shell/GameManager.h"
#include "runtime/core/Log.h"
#include "runtime/physics/Collider.h"
#include "runtime/render/Animator.h"
#include "runtime/render/Camera.h"
#include "runtime/tween/Tween.h"

namespace game {

using namespace tt;
using namespace bathroom;

namespace {
constexpr int kShelfItems = 6;
constexpr int kGermsToCatch = 4;
constexpr int kTapParts = 3;
constexpr int kHiddenObjects = 5;
constexpr int kStains = 3;
constexpr int kFloorSpots = 2;
constexpr int kLastSpot = 5;
constexpr float kToiletZoom = 3.28f;
constexpr float kToiletX = 2.26f;
constexpr float kBasinZoom = 1.34f;
constexpr float kBasinX = 2.06f;
constexpr float kRoomZoom = 3.84f;
const Vec3 kDusterReady{5.23f, -0.94f, 0};
const Vec3 kToolGone{5.23f, -10, 0};
const Vec3 kGlueGunReady{2.71f, 0.33f, 0};
const Vec3 kMopHandOver{3.11f, -3.48f, 0};
const Vec3 kHandDusterReady{3.19f, 1.7f, 0};

void addPulse(GameObject& item) {
    if (!item.get<ScaleBtnEffect>()) item.add<ScaleBtnEffect>();
}

void stopRubbing() {
    if (feedback::isPlaying("rubbing")) feedback::stop("rubbing");
}

// The spray's reach "col" on the cleaner counts only while the player can aim it: sliding in and out,
// the cleaner would sweep it over the germs by itself.
void setSprayReach(GameObject& cleaner, bool on) {
    GameObject* reach = cleaner.findChild("col");
    if (auto* collider = reach ? reach->get<Collider>() : nullptr) collider->setEnabled(on);
}

// The arrow of stain "waste" + n: bobbing and shown.
void showStainArrow(int n) {
    GameObject* arrow = childOf(named(numbered("waste", n)), 0);
    if (!arrow) return;
    if (auto* bob = arrow->get<DownArrowEffect>()) bob->setEnabled(true);
    setAlpha(arrow, 1);
}
}  // namespace

BathroomScene::BathroomScene()
    : RoomController({.grandmotherLine = "Ewww! Washroom is so much dirty & smelly.",
                      .girlLine = "Okay, i'll try my best to clean bathroom for you.",
                      .grandmotherInterval = 0.02f,
                      .girlInterval = 0.02f,
                      .slideOutX = 15}) {}

void BathroomScene::registerType(ComponentRegistry& registry) {
    auto type = registry.add<BathroomScene>("BathroomScene");
    lifecycleFields(type, "nxtButton");
    type.field("floorItems", &BathroomScene::floorItems)
        .field("SinkTapParts", &BathroomScene::SinkTapParts)
        .field("myCamera", &BathroomScene::myCamera)
        .field("FadeInAnimation", &BathroomScene::FadeInAnimation)
        .field("crackedTap", &BathroomScene::crackedTap)
        .field("repairedTap", &BathroomScene::repairedTap);
    registry.add<BathroomDrag>("BathroomDrag");
    registry.add<FadeIn>("FadeIn");
    registry.add<mobWashing>("mobWashing");
    registry.add<germsMovement>("germsMovement");
    registry.add<germsCol>("germsCol");
    registry.add<destObj>("destObj");
}

void BathroomScene::awake() {
    RoomController::awake();
    handle("clickToilet", [this] { clickToilet(); });
    handle("tapHiddenObjs", [this](int num) { tapHiddenObjs(num); });
}

void BathroomScene::resetRoom() {
    allItemsCheck = checkGerms = allITapCheck = allObjsCheck = false;
    GameManager::Instance().fridgeDirtCout = 1;
    setTappable(engine().findIncludingInactive("toilet"), false);
}

void BathroomScene::update() {
    pollShelf();
    pollGerms();
    pollTapParts();
    pollHiddenObjects();
}

void BathroomScene::zoomCamera(float size, float x, float seconds, float delay, std::function<void()> then) {
    if (!myCamera) return;
    tweens::orthoSize(*myCamera, size, seconds).delay(delay);
    tweens::moveX(myCamera->gameObject(), x, seconds).delay(delay).onComplete(std::move(then));
}

// Task 1: the shelf items can be dragged once the intro has gone.
void BathroomScene::firstLink() {
    for (GameObject* item : floorItems) {
        if (!item) continue;
        makeDraggable<BathroomDrag>(*item);
        addPulse(*item);
    }
    if (settingsPanel) settingsPanel->setActive(true);
}

void BathroomScene::pollShelf() {
    GameObject* holder = named("allItems");
    if (allItemsCheck || !holder || holder->childCount() != kShelfItems) return;
    setAlpha("arrowOnToilet", 1);
    setTappable(named("toilet"), true);
    feedback::randomPraise();
    allItemsCheck = true;
}

// Task 2: the camera closes in on the toilet and the fade brings in the close-up.
void BathroomScene::clickToilet() {
    setTappable(named("toilet"), false);
    setAlpha("arrowOnToilet", 0);
    zoomCamera(kToiletZoom, kToiletX, 1, 0, [this] {
        if (FadeInAnimation) FadeInAnimation->setEnabled(true);
    });
}

void BathroomScene::toiletPopup() {
    GameObject* popup = named("popuptoilet");
    if (!popup) return;
    tweens::moveX(*popup, kToiletX, 1).ease(Ease::OutBack).delay(0.5f).onComplete([this] {
        if (FadeInAnimation) {
            FadeInAnimation->rebind();
            FadeInAnimation->setEnabled(false);
        }
        GameObject* cleaner = named("toiletcleaner");
        if (!cleaner) return;
        tweens::moveX(*cleaner, 4.74f, 1).ease(Ease::OutBack).delay(0.5f).onComplete([cleaner] {
            makeDraggable<BathroomDrag>(*cleaner);
            setSprayReach(*cleaner, true);
        });
    });
}

// Task 3 ends when four germs lie in the catcher; the duster comes for the stains.
void BathroomScene::pollGerms() {
    GameObject* holder = named("allGerms");
    if (checkGerms || !holder || holder->childCount() != kGermsToCatch) return;
    if (GameObject* cleaner = named("toiletcleaner")) {
        retire(*cleaner);
        setSprayReach(*cleaner, false);
        tweens::moveX(*cleaner, 10, 1).ease(Ease::InOutElastic).delay(0.3f).onComplete([] {
            GameObject* duster = named("duster");
            if (!duster) return;
            tweens::move(*duster, kDusterReady, 0.7f).ease(Ease::InOutElastic).onComplete([duster] {
                makeDraggable<BathroomDrag>(*duster);
            });
        });
    }
    feedback::namedPraise("welldone");
    checkGerms = true;
}

// Task 4: one stain after the other; after the third the close-up goes and the camera finds the crack.
void BathroomScene::removeStains(GameObject& duster) {
    GameManager& gm = GameManager::Instance();
    gm.fridgeDirtCout += 1;
    if (gm.fridgeDirtCout <= kStains) {
        showStainArrow(gm.fridgeDirtCout);
        return;
    }
    feedback::randomPraise();
    stopRubbing();
    retire(duster);
    tweens::move(duster, kToolGone, 0.7f).ease(Ease::InOutElastic).onComplete([this] {
        GameObject* popup = named("popuptoilet");
        if (!popup) return;
        tweens::moveX(*popup, 20, 1).ease(Ease::OutBack).delay(0.5f).onComplete([this] {
            zoomCamera(kBasinZoom, kBasinX, 1, 0, [] {
                GameObject* glueGun = named("glugun");
                if (!glueGun) return;
                tweens::move(*glueGun, kGlueGunReady, 0.7f).ease(Ease::InOutElastic).onComplete([glueGun] {
                    makeDraggable<BathroomDrag>(*glueGun);
                });
            });
        });
    });
}

// Task 5 done: the camera goes back and the sink close-up brings the tap parts.
void BathroomScene::crackFilled(GameObject& glueGun) {
    Vec3 local = glueGun.localPosition();
    glueGun.setLocalPosition({local.x, 15, 0});
    if (myCamera) tweens::orthoSize(*myCamera, kRoomZoom, 1).delay(0.5f);
    feedback::playEffect("shinystars1");
    feedback::namedPraise("welldone");
    if (!myCamera) return;
    tweens::moveX(myCamera->gameObject(), 0, 1).delay(0.5f).onComplete([this] {
        GameObject* popup = named("popupsink");
        if (!popup) return;
        tweens::moveX(*popup, 0, 1).ease(Ease::InOutBack).onComplete([this] {
            for (GameObject* part : SinkTapParts)
                if (part) makeDraggable<BathroomDrag>(*part);
        });
    });
}

// Task 6 ends when the three parts sit on the tap; then the find-the-difference picture comes.
void BathroomScene::pollTapParts() {
    GameObject* holder = named("allTapParts");
    if (allITapCheck || !holder || holder->childCount() != kTapParts) return;
    if (crackedTap) crackedTap->setActive(false);
    if (repairedTap) repairedTap->setActive(true);
    Log::info("find the diff mini game");
    if (GameObject* popup = named("popupsink")) {
        tweens::moveX(*popup, 15, 1).ease(Ease::InOutBack).delay(0.3f).onComplete([] {
            GameObject* picture = named("minigame");
            if (!picture) return;
            tweens::moveX(*picture, 0, 1).ease(Ease::InOutElastic).onComplete([] {
                GameObject* title = named("find the difference");
                if (!title) return;
                tweens::scale(*title, {0.5f, 0.5f, 0}, 1).ease(Ease::InOutElastic).onComplete([title] {
                    tweens::scale(*title, {0, 0, 0}, 1).ease(Ease::Linear).delay(1).onComplete([] {
                        for (int n = 1; n <= kHiddenObjects; ++n) setTappable(named(numbered("item", n)), true);
                    });
                });
            });
        });
    }
    feedback::namedPraise("didit");
    allITapCheck = true;
}

// Task 7: each hidden object counts once; its marker rings it and it joins the found ones.
void BathroomScene::tapHiddenObjs(int num) {
    GameObject* item = named(numbered("item", num));
    if (!item) return;
    setTappable(item, false);
    GameObject* marker = item->child(0);
    auto* ring = marker ? marker->get<Sprite>() : nullptr;
    if (!ring) {
        item->setParent(named("allObjs"));
        return;
    }
    Color shown = ring->color;
    shown.a = 1;
    tweens::color(*ring, shown, 0.7f).onComplete([item] { item->setParent(named("allObjs")); });
}

void BathroomScene::pollHiddenObjects() {
    GameObject* holder = named("allObjs");
    if (allObjsCheck || !holder || holder->childCount() != kHiddenObjects) return;
    Log::info("end of minigame, mob comes here");
    if (GameObject* picture = named("minigame")) {
        tweens::moveX(*picture, 15, 1).ease(Ease::InOutElastic).delay(0.3f).onComplete([] {
            GameObject* tub = named("tub");
            if (!tub) return;
            tweens::moveY(*tub, -3.03f, 1).ease(Ease::InOutElastic).onComplete([] {
                GameManager::Instance().fridgeDirtCout = 1;
                GameObject* mob = named("mob");
                if (auto* clip = mob ? mob->get<Animator>() : nullptr) clip->setEnabled(true);
            });
        });
    }
    feedback::namedPraise("awesome");
    allObjsCheck = true;
}

// Task 8: the mop's clip has dipped it in the tub; the mop head is handed to the player.
void BathroomScene::dragMob() {
    GameObject* mob = named("mob");
    if (auto* clip = mob ? mob->get<Animator>() : nullptr) clip->setEnabled(false);
    GameObject* mop = named("mobwash");
    if (!mop) return;
    mop->setParent(&gameObject());
    mop->setLocalPosition(kMopHandOver);
    makeDraggable<BathroomDrag>(*mop);
    addPulse(*mop);
}

void BathroomScene::removeDirt(GameObject& mop) {
    GameManager& gm = GameManager::Instance();
    gm.fridgeDirtCout += 1;
    if (gm.fridgeDirtCout <= kFloorSpots) {
        setAlpha(numbered("arrow_", gm.fridgeDirtCout), 1);
        return;
    }
    Log::info("washroom cleaning done");
    retire(mop);
    feedback::playEffect("floorstars");
    stopRubbing();
    feedback::namedPraise("welldone");
    tweens::move(mop, kToolGone, 0.7f).ease(Ease::InOutElastic).onComplete([] {
        GameManager::Instance().fridgeDirtCout = kFloorSpots + 1;
        GameObject* duster = named("handduster");
        if (!duster) return;
        tweens::move(*duster, kHandDusterReady, 0.7f).ease(Ease::InOutBounce).onComplete([duster] {
            setAlpha("crackfill", 0);
            setAlpha("crack", 0);
            makeDraggable<BathroomDrag>(*duster);
            addPulse(*duster);
        });
    });
}

// Task 9: the hand duster takes spots 3 to 5; after the last the room closes.
void BathroomScene::showDusterRemover(GameObject& handDuster) {
    GameManager& gm = GameManager::Instance();
    gm.fridgeDirtCout += 1;
    if (gm.fridgeDirtCout <= kLastSpot) {
        setAlpha(numbered("arrow_", gm.fridgeDirtCout), 1);
        return;
    }
    Log::info("washroom tub, basin done, scene completed");
    retire(handDuster);
    feedback::milestone();
    stopRubbing();
    tweens::move(handDuster, kToolGone, 0.7f).ease(Ease::InOutElastic).onComplete([this] { roomClose(); });
}

void BathroomScene::roomCloseExtras() { GameManager::Instance().allScenesNextButtonCheck = true; }

}  // namespace game
