#include "game/rooms/bathroom/BathroomScene.h"

#include "game/rooms/bathroom/BathroomDrag.h"
#include "game/rooms/bathroom/ClipRelays.h"
#include "game/rooms/bathroom/Germs.h"
#include "game/rooms/common/CueEffects.h"
#include "game/rooms/common/Feedback.h"
#include "game/rooms/common/RoomHelpers.h"
#include "game/rooms/common/StepCues.h"
#include "game/rooms/common/Targets.h"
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

namespace {
const Object allItems{BathroomScene::names, "allItems"};
const Object shelf{BathroomScene::names, "shelf"};
const Object toiletCard{BathroomScene::names, "popuptoilet/card"};
const Object differenceCard{BathroomScene::names, "minigame/card"};
const Object arrowOnToilet{BathroomScene::names, "arrowOnToilet"};
const Object toilet{BathroomScene::names, "toilet"};
const Object popuptoilet{BathroomScene::names, "popuptoilet"};
const Object toiletcleaner{BathroomScene::names, "toiletcleaner"};
const Object sprayReach{BathroomScene::names, "toiletcleaner/col"};
const Object sprayMist{BathroomScene::names, "toiletcleaner/mist"};
const Object allGerms{BathroomScene::names, "allGerms"};
const Tag germs{BathroomScene::names, "germs"};
const Sound germGone{BathroomScene::names, "germpop"};
const Object duster{BathroomScene::names, "duster"};
const ObjectSeries stains{BathroomScene::names, "waste", 1, 3};
const Object glugun{BathroomScene::names, "glugun"};
const Object crackfill{BathroomScene::names, "crackfill"};
const Object crack{BathroomScene::names, "crack"};
const Object shinystars1{BathroomScene::names, "shinystars1"};
const Object popupsink{BathroomScene::names, "popupsink"};
const Object allTapParts{BathroomScene::names, "allTapParts"};
const Object minigame{BathroomScene::names, "minigame"};
const Object findTheDifference{BathroomScene::names, "find the difference"};
const ObjectSeries hiddenObjects{BathroomScene::names, "item", 1, 5};
const ObjectSeries twins{BathroomScene::names, "twin", 1, 5};  // the same spots on the left-hand picture
const Object allObjs{BathroomScene::names, "allObjs"};
const Object tub{BathroomScene::names, "tub"};
const Object mob{BathroomScene::names, "mob"};
const Object mobwash{BathroomScene::names, "mobwash"};
const ObjectSeries dirts{BathroomScene::names, "dirt", 1, 5};
const ObjectSeries dirtArrows{BathroomScene::names, "arrow_", 1, 5};
const Object floorstars{BathroomScene::names, "floorstars"};
const Object handduster{BathroomScene::names, "handduster"};
const Handler clickToiletHandler{BathroomScene::names, "clickToilet"};
const Handler tapHiddenObjsHandler{BathroomScene::names, "tapHiddenObjs"};

// The polls below compare these numbers with the child counts of the holders, so they must agree
// with how many items, germs, parts and differences the scene offers.
constexpr int kShelfItems = 6;
constexpr int kGermsToCatch = 4;
constexpr int kTapParts = 3;
constexpr int kHiddenObjects = 5;
constexpr int kStains = 3;
constexpr int kFloorSpots = 2;
constexpr int kLastSpot = 5;
// Orthographic sizes: the smaller the value, the closer the view. The whole room is 3.84, the
// toilet 3.28 and the basin 1.34.
constexpr float kToiletZoom = 3.28f;
constexpr float kToiletX = 2.26f;
constexpr float kBasinZoom = 1.34f;
constexpr float kBasinX = 2.06f;
constexpr float kRoomZoom = 3.84f;
const Vec3 kDusterReady{5.23f, -0.94f, 0};
// Shared exit point for the duster, the mop head and the hand duster.
const Vec3 kToolGone{5.23f, -10, 0};
const Vec3 kGlueGunReady{2.71f, 0.33f, 0};
const Vec3 kMopHandOver{3.11f, -3.48f, 0};
const Vec3 kHandDusterReady{3.19f, 1.7f, 0};

// The tool works on `target` now, and `arrow` is the room's own arrow pointing there.
void aimWithArrow(GameObject& tool, GameObject* target, GameObject* arrow) {
    aimAt(tool, target);
    if (Tool* t = tool.get<Tool>()) t->arrow = arrow;
}

// The spray's reach "col" on the cleaner counts only while the player can aim it: sliding in and out,
// the cleaner would sweep it over the germs by itself.
void setSprayReach(bool on) {
    // Looked up among inactive objects too, so the collider can be switched even while its object
    // is not active.
    GameObject* reach = sprayReach.findIncludingInactive();
    if (auto* collider = reach ? reach->get<Collider>() : nullptr) collider->setEnabled(on);
}

// The marker ring of a hidden object or its twin: its first child.
Sprite* markerOf(GameObject* spot) {
    GameObject* marker = childOf(spot, 0);
    return marker ? marker->get<Sprite>() : nullptr;
}

// The ring keeps its colour and turns opaque.
Tween ringMarker(Sprite& ring) {
    // Only alpha is changed on the copy, so the tween fades the ring in without tinting it.
    Color shown = ring.color;
    shown.a = 1;
    return tweens::color(ring, shown, 0.7f);
}

// The arrow of stain "waste" + n: bobbing and shown.
void showStainArrow(int n) {
    GameObject* arrow = childOf(named(stains(n)), 0);
    if (!arrow) return;
    if (auto* bob = arrow->get<DownArrowEffect>()) bob->setEnabled(true);
    setAlpha(arrow, 1);
}
}  // namespace

BathroomScene::BathroomScene() : RoomController("BathroomScene") {}

// The room's other behaviours are registered here as well, so this single call makes all of them
// known under their string names.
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
    // Binds the scene's handler names to methods. The second one passes on a number, which says
    // which difference was tapped.
    handle(clickToiletHandler, [this] { clickToilet(); });
    handle(tapHiddenObjsHandler, [this](int num) { tapHiddenObjs(num); });
}

// Puts back what a finished run leaves behind. The four flags let each poll fire once, and the
// counter lives in GameManager rather than in this room, so a new controller would not reset it by
// itself. The toilet stays untappable until the shelf is done.
void BathroomScene::resetRoom() {
    allItemsCheck = checkGerms = allITapCheck = allObjsCheck = false;
    GameManager::Instance().fridgeDirtCout = 1;
    setTappable(toilet.findIncludingInactive(), false);
}

// The polls run each frame and return early once their flag is set, so their order does not
// matter.
void BathroomScene::update() {
    pollShelf();
    pollGerms();
    pollTapParts();
    pollHiddenObjects();
}

// The camera's size and X together; the tween it answers ends with both.
Tween BathroomScene::zoomCamera(float size, float x, float seconds, float delay) {
    if (!myCamera) return {};
    tweens::orthoSize(*myCamera, size, seconds).delay(delay);
    return tweens::moveX(myCamera->gameObject(), x, seconds).delay(delay);
}

// Task 1: the shelf items can be dragged once the intro has gone.
void BathroomScene::firstLink() {
    for (GameObject* item : floorItems)
        if (item) makeDraggable<BathroomDrag>(*item, true);
    if (settingsPanel) settingsPanel->setActive(true);
}

void BathroomScene::pollShelf() {
    GameObject* holder = named(allItems);
    if (allItemsCheck || !holder || holder->childCount() != kShelfItems) return;
    setAlpha(arrowOnToilet, 1);
    GameObject* toiletObject = named(toilet);
    setTappable(toiletObject, true);
    cueTap(toiletObject);
    feedback::randomPraise(named(shelf));
    allItemsCheck = true;
}

// Task 2: the camera closes in on the toilet and the fade brings in the close-up.
void BathroomScene::clickToilet() {
    setTappable(named(toilet), false);
    setAlpha(arrowOnToilet, 0);
    startRoutine(toTheToilet());
}

Routine BathroomScene::toTheToilet() {
    co_await zoomCamera(kToiletZoom, kToiletX, 1, 0);
    if (FadeInAnimation) FadeInAnimation->setEnabled(true);
}

void BathroomScene::toiletPopup() { startRoutine(bringTheCleaner()); }

Routine BathroomScene::bringTheCleaner() {
    GameObject* popup = named(popuptoilet);
    if (!popup) co_return;
    co_await tweens::moveX(*popup, kToiletX, 1).ease(Ease::OutBack).delay(0.5f);
    if (FadeInAnimation) {
        FadeInAnimation->rebind();
        FadeInAnimation->setEnabled(false);
    }
    GameObject* cleaner = named(toiletcleaner);
    if (!cleaner) co_return;
    co_await tweens::moveX(*cleaner, 4.74f, 1).ease(Ease::OutBack).delay(0.5f);
    makeDraggable<BathroomDrag>(*cleaner);
    aimAtAWanderingGerm(*cleaner);
    setSprayReach(true);
}

// Task 3 ends when four germs lie in the catcher; the duster comes for the stains.
void BathroomScene::pollGerms() {
    GameObject* holder = named(allGerms);
    // At least: two germs caught in one frame must not skip the count for good.
    if (checkGerms || !holder || holder->childCount() < kGermsToCatch) return;
    sendLeftoverGermsAway();
    if (GameObject* cleaner = named(toiletcleaner)) {
        retire(*cleaner);
        setSprayReach(false);
        stopEffect(named(sprayMist));
        startRoutine(bringTheDuster(cleaner));
    }
    feedback::namedPraise(feedback::welldone, named(toiletCard));
    checkGerms = true;
}

Routine BathroomScene::bringTheDuster(GameObject* cleaner) {
    co_await tweens::moveX(*cleaner, 10, 1).ease(Ease::InOutElastic).delay(0.3f);
    GameObject* tool = named(duster);
    if (!tool) co_return;
    co_await tweens::move(*tool, kDusterReady, 0.7f).ease(Ease::InOutElastic);
    makeDraggable<BathroomDrag>(*tool);
}

// The germs still wandering when the task ends would have no tool left against them: each shrinks
// away with a pop and is gone. One already falling lands in the catcher as usual.
void BathroomScene::sendLeftoverGermsAway() {
    for (GameObject* germ : germs.findAll()) {
        auto* wander = germ->get<germsMovement>();
        if (!wander) continue;
        germ->remove(*wander);
        tweens::kill(*germ);
        if (auto* body = germ->get<Collider>()) body->setEnabled(false);
        germGone.play();
        tweens::moveY(*germ, germ->position().y + 0.6f, 0.5f).ease(Ease::OutQuad).linkTo(*germ);
        fade(germ, 0, 0.5f);
        tweens::scale(*germ, {0, 0, 1}, 0.5f).ease(Ease::InBack).linkTo(*germ).onComplete([germ] {
            germ->destroy();
        });
    }
}

// Task 4: one stain after the other; after the third the close-up goes and the camera finds the crack.
void BathroomScene::removeStains(GameObject& tool) {
    GameManager& gm = GameManager::Instance();
    if (GameObject* stain = named(stains(gm.fridgeDirtCout))) feedback::step(*stain);
    gm.fridgeDirtCout += 1;
    if (gm.fridgeDirtCout <= kStains) {
        GameObject* next = named(stains(gm.fridgeDirtCout));
        aimWithArrow(tool, next, childOf(next, 0));
        showStainArrow(gm.fridgeDirtCout);
        return;
    }
    feedback::randomPraise(named(toiletCard));
    retire(tool);
    startRoutine(afterTheStains(&tool));
}

Routine BathroomScene::afterTheStains(GameObject* tool) {
    // Each co_await holds the routine until that tween is done, so the duster is gone before the
    // close-up leaves, and the close-up before the camera moves.
    co_await tweens::move(*tool, kToolGone, 0.7f).ease(Ease::InOutElastic);
    if (GameObject* popup = named(popuptoilet)) co_await tweens::moveX(*popup, 20, 1).ease(Ease::OutBack).delay(0.5f);
    if (!myCamera) co_return;
    // Started without waiting, so the zoom runs together with the pan on the next line; both take
    // one second.
    tweens::orthoSize(*myCamera, kBasinZoom, 1);
    co_await tweens::moveX(myCamera->gameObject(), kBasinX, 1);
    GameObject* glueGun = named(glugun);
    if (!glueGun) co_return;
    co_await tweens::move(*glueGun, kGlueGunReady, 0.7f).ease(Ease::InOutElastic);
    makeDraggable<BathroomDrag>(*glueGun);
}

// Task 5 done: the camera goes back and the sink close-up brings the tap parts.
void BathroomScene::crackFilled(GameObject& glueGun) {
    // Up and out of view, quick enough to be gone before the camera moves.
    Vec3 local = glueGun.localPosition();
    tweens::localMove(glueGun, {local.x, 15, 0}, 0.4f).ease(Ease::InBack);
    feedback::playEffect(shinystars1);
    feedback::namedPraise(feedback::welldone, named(crackfill));
    startRoutine(toTheSink());
}

Routine BathroomScene::toTheSink() {
    co_await zoomCamera(kRoomZoom, 0, 1, 0.5f);
    GameObject* popup = named(popupsink);
    if (!popup) co_return;
    co_await tweens::moveX(*popup, 0, 1).ease(Ease::InOutBack);
    for (GameObject* part : SinkTapParts)
        if (part) makeDraggable<BathroomDrag>(*part);
}

// Task 6 ends when the three parts sit on the tap; then the find-the-difference picture comes.
void BathroomScene::pollTapParts() {
    GameObject* holder = named(allTapParts);
    if (allITapCheck || !holder || holder->childCount() != kTapParts) return;
    if (crackedTap) crackedTap->setActive(false);
    if (repairedTap) repairedTap->setActive(true);
    Log::info("find the diff mini game");
    startRoutine(toTheFindTheDifference());
    feedback::namedPraise(feedback::didit, repairedTap);
    allITapCheck = true;
}

Routine BathroomScene::toTheFindTheDifference() {
    GameObject* popup = named(popupsink);
    GameObject* picture = named(minigame);
    GameObject* title = findTheDifference.findIncludingInactive();
    if (!popup || !picture || !title) co_return;
    co_await tweens::moveX(*popup, 15, 1).ease(Ease::InOutBack).delay(0.3f);
    co_await tweens::moveX(*picture, 0, 1).ease(Ease::InOutElastic);
    // A child taps as soon as the picture is there; the title comes and goes over it, taking no taps.
    for (int n = 1; n <= kHiddenObjects; ++n) {
        GameObject* item = named(hiddenObjects(n));
        setTappable(item, true);
        setTappable(named(twins(n)), true);
        cueTap(item);
    }
    co_await tweens::scale(*title, {0.5f, 0.5f, 0}, 1).ease(Ease::InOutElastic);
    co_await tweens::scale(*title, {0, 0, 0}, 1).ease(Ease::Linear).delay(1);
}

// Task 7: each difference counts once, tapped on either half; both markers ring it and the item joins
// the found ones.
void BathroomScene::tapHiddenObjs(int num) {
    if (num < hiddenObjects.firstNumber() || num > hiddenObjects.lastNumber()) return;
    GameObject* item = named(hiddenObjects(num));
    if (!item) return;
    GameObject* twin = named(twins(num));
    setTappable(item, false);
    setTappable(twin, false);
    feedback::step(*item);  // where the difference shows
    if (Sprite* twinRing = markerOf(twin)) ringMarker(*twinRing);
    Sprite* ring = markerOf(item);
    if (!ring) {
        item->setParent(named(allObjs));
        return;
    }
    ringMarker(*ring).onComplete([item] { item->setParent(named(allObjs)); });
}

void BathroomScene::pollHiddenObjects() {
    GameObject* holder = named(allObjs);
    if (allObjsCheck || !holder || holder->childCount() != kHiddenObjects) return;
    Log::info("end of minigame, mob comes here");
    startRoutine(toTheMop());
    feedback::namedPraise(feedback::awesome, named(differenceCard));
    allObjsCheck = true;
}

Routine BathroomScene::toTheMop() {
    GameObject* picture = named(minigame);
    if (!picture) co_return;
    co_await tweens::moveX(*picture, 15, 1).ease(Ease::InOutElastic).delay(0.3f);
    GameObject* washTub = named(tub);
    if (!washTub) co_return;
    co_await tweens::moveY(*washTub, -3.03f, 1).ease(Ease::InOutElastic);
    GameManager::Instance().fridgeDirtCout = 1;
    GameObject* mop = named(mob);
    if (auto* clip = mop ? mop->get<Animator>() : nullptr) clip->setEnabled(true);
}

// Task 8: the mop's clip has dipped it in the tub; the mop head is handed to the player.
void BathroomScene::dragMob() {
    // The clip is switched off before the mop head is moved and handed over.
    GameObject* mop = named(mob);
    if (auto* clip = mop ? mop->get<Animator>() : nullptr) clip->setEnabled(false);
    GameObject* head = named(mobwash);
    if (!head) return;
    // The head is put under this controller's own object first, so the hand-over position is
    // measured from there and not from the head's former parent.
    head->setParent(&gameObject());
    head->setLocalPosition(kMopHandOver);
    makeDraggable<BathroomDrag>(*head, true);
}

namespace {
// Counts a cleaned spot; while spots up to `last` remain, aims the tool at the next one, shows its
// arrow and answers true.
bool nextSpotShown(GameObject& tool, int last) {
    int& spot = GameManager::Instance().fridgeDirtCout;
    if (GameObject* done = named(dirts(spot))) feedback::step(*done);
    spot += 1;
    if (spot > last) return false;
    GameObject* arrow = named(dirtArrows(spot));
    aimWithArrow(tool, named(dirts(spot)), arrow);
    setAlpha(arrow, 1);
    return true;
}
}  // namespace

void BathroomScene::removeDirt(GameObject& mop) {
    if (nextSpotShown(mop, kFloorSpots)) return;
    Log::info("washroom cleaning done");
    retire(mop);
    feedback::playEffect(floorstars);
    feedback::namedPraise(feedback::welldone, named(dirts(kFloorSpots)));
    startRoutine(bringTheHandDuster(&mop));
}

Routine BathroomScene::bringTheHandDuster(GameObject* mop) {
    co_await tweens::move(*mop, kToolGone, 0.7f).ease(Ease::InOutElastic);
    GameManager::Instance().fridgeDirtCout = kFloorSpots + 1;
    GameObject* tool = named(handduster);
    if (!tool) co_return;
    co_await tweens::move(*tool, kHandDusterReady, 0.7f).ease(Ease::InOutBounce);
    // The mended crack fades out rather than blinking away.
    fade(named(crackfill), 0, 0.4f);
    fade(named(crack), 0, 0.4f);
    makeDraggable<BathroomDrag>(*tool, true);
}

// Task 9: the hand duster takes spots 3 to 5; after the last the room closes.
void BathroomScene::showDusterRemover(GameObject& handDuster) {
    if (nextSpotShown(handDuster, kLastSpot)) return;
    Log::info("washroom tub, basin done, scene completed");
    retire(handDuster);
    feedback::milestone();
    startRoutine(closeTheRoom(&handDuster));
}

Routine BathroomScene::closeTheRoom(GameObject* handDuster) {
    co_await tweens::move(*handDuster, kToolGone, 0.7f).ease(Ease::InOutElastic);
    roomClose();
}

void BathroomScene::roomCloseExtras() { GameManager::Instance().allScenesNextButtonCheck = true; }

}  // namespace game
