#include "game/rooms/bedroom/BedroomScene.h"

#include "game/rooms/bedroom/BedroomDrag.h"
#include "game/rooms/common/Collector.h"
#include "game/rooms/common/CueEffects.h"
#include "game/rooms/common/DragFrame.h"
#include "game/rooms/common/Feedback.h"
#include "game/rooms/common/RoomHelpers.h"
#include "game/rooms/common/StepCues.h"
#include "game/rooms/common/Targets.h"
#include "game/shell/GameManager.h"
#include "game/ui/TapButton.h"
#include "runtime/audio/SoundNames.h"
#include "runtime/core/Log.h"
#include "runtime/input/Input.h"
#include "runtime/physics/Collider.h"
#include "runtime/render/Animator.h"
#include "runtime/render/Sprite.h"
#include "runtime/render/StateNames.h"
#include "runtime/tween/Tween.h"

namespace game {

using namespace tt;

namespace {
const Object dustbin{BedroomScene::names, "dustbin"};
const Object spunchObject{BedroomScene::names, "spunch"};
const Object duster{BedroomScene::names, "duster"};
const Object bedroomItemsHolder{BedroomScene::names, "_BedroomItems"};
const Object cementdish{BedroomScene::names, "cementdish"};
const Object shovelObject{BedroomScene::names, "shovel"};
const Object cementpar{BedroomScene::names, "cementpar"};
const Object paintroller{BedroomScene::names, "paintroller"};
const Object brokenChairButton{BedroomScene::names, "BrokenChair"};
const Object indicator3{BedroomScene::names, "indicator3"};
const Object popUp{BedroomScene::names, "pop up"};
const Object chairleg1{BedroomScene::names, "chairleg1"};
const Object indicator4{BedroomScene::names, "indicator4"};
const Object chairleg2{BedroomScene::names, "chairleg2"};
const Object hammerObject{BedroomScene::names, "hammer"};
const Object floorbtn{BedroomScene::names, "floorbtn"};
const Object wallbtn{BedroomScene::names, "wallbtn"};
const Object floorPopup{BedroomScene::names, "floorPopup"};
const Object wallPopup{BedroomScene::names, "wallPopup"};
const Object floorObject{BedroomScene::names, "floor"};
const Object wallObject{BedroomScene::names, "wall"};
const Object shinystars1{BedroomScene::names, "shinystars1"};
const Object cementLayer{BedroomScene::names, "cement layer"};
const Object crackOnWall{BedroomScene::names, "crack on wall"};
const Object indicator2{BedroomScene::names, "indicator2"};
const Object chairleg2Slot{BedroomScene::names, "chairleg2a"};
const Object hit2{BedroomScene::names, "hit2"};
const Object hit4{BedroomScene::names, "hit4"};
const Object roomshiner{BedroomScene::names, "roomshiner"};
const ObjectSeries stains{BedroomScene::names, "dirt", 1, 8};
const ObjectSeries webs{BedroomScene::names, "web", 1, 4};
const Sound rubbing{BedroomScene::names, "rubbing"};
const Sound cleaning{BedroomScene::names, "cleaning"};
const Sound hammering{BedroomScene::names, "hammering"};
const State bedRoomShovel{BedroomScene::names, "bedRoomShovel"};
const Handler clickChairHandler{BedroomScene::names, "clickChair"};
const Handler brokenChairHandler{BedroomScene::names, "brokenChair"};
const Handler floorWallBtnsHandler{BedroomScene::names, "floorWallBtns", 1, 2};
const Handler clickWallsHandler{BedroomScene::names, "clickWalls", 1, 4};
const Handler clickFloorsHandler{BedroomScene::names, "clickFloors", 1, 4};

const Object hammerRoom{hammerHit::names, "BedroomScene"};
const Handler hammerStopsHandler{hammerHit::names, "hammerStops"};

constexpr int kDustbinFull = 8;  // six waste items and the bin's own two children
constexpr int kBedroomItemsFull = 10;
constexpr int kStains = 8;
constexpr int kWebs = 4;
const Vec3 kSpunchGone{5.23f, -10, 0};
const Vec3 kShovelBack{-1.55f, -2.97f, 0};
const Vec3 kShovelAtDish{-3, -0.9f, 1};
const Vec3 kRollerReady{-3.81f, -2.52f, 0};
const Vec3 kHammerReady{-2.8f, 0.58f, 0};
const Vec3 kHammerGone{-10, 0.58f, 0};
// Our dustbin stands on its base: risen any lower, the base would be cut off by the bottom edge.
constexpr float kDustbinUpY = -4.75f;
// On the wall right of the shelf, clear of every slot (the lamp and the clock stand on the bedside
// table under the wall crack).
const Vec3 kFloorBtnPlace{7.7f, 1.8f, 0};
const Vec3 kWallBtnPlace{7.7f, 3.3f, 0};
constexpr float kButtonsAwayX = 11;
// Local coordinates, like kPopupOpenX: a parked panel opens along x from -3.13 to 7.72 and is put
// back without a tween.
const Vec3 kPopupParked{-3.13f, 0, 0};
constexpr float kPopupOpenX = 7.72f;

// Enables what the scene gave the item disabled: its box collider, its drag behaviour and its pulse.
void wakeItem(GameObject* item) {
    if (item) makeDraggable<BedroomDrag>(*item, true);
}

// The target's arrow (its first child), bobbing and shown.
void showArrow(GameObject* target) {
    GameObject* arrow = childOf(target, 0);
    if (!arrow) return;
    if (auto* bob = arrow->get<DownArrowEffect>()) bob->setEnabled(true);
    setAlpha(arrow, 1);
}

// Moves the tool on to its next stain or web and shows that one's own arrow (the shared one keeps away).
void aimWithArrow(GameObject& tool, GameObject* target) {
    aimAt(tool, target);
    showArrow(target);
}

// A success burst at the thing just finished instead of its fixed spot.
void burstAt(const ObjectName& effect, const GameObject* at) {
    GameObject* burst = effect.find();
    if (!burst) return;
    if (at) {
        Vec3 spot = pictureCentre(*at);
        burst->setPosition({spot.x, spot.y, burst->position().z});
    }
    playEffect(burst);
}

Animator* animatorOf(GameObject* object) { return object ? object->get<Animator>() : nullptr; }

void setAnimatorEnabled(GameObject* object, bool on) {
    if (Animator* anim = animatorOf(object)) anim->setEnabled(on);
}

// The collider a freshly added drag behaviour brought, reshaped to the part the finger should hold.
void reshapeCollider(GameObject& object, Vec3 center, Vec3 size) {
    // Does nothing without a box collider, so it has to come after makeDraggable.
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
    // With three pictures, 1 to 3 give entries 0 to 2, and 0 or 4 gives nullptr.
    if (num < 1 || num > static_cast<int>(pictures.size())) return nullptr;
    return &pictures[static_cast<std::size_t>(num - 1)];
}

// The chosen wall or floor shows its new picture, with a little sparkle on it.
void showChoice(GameObject* object, const std::string& picture) {
    auto* sprite = object ? object->get<Sprite>() : nullptr;
    if (!sprite) return;
    sprite->setColor({1, 1, 1, 1});
    sprite->image = picture;
    feedback::step(*object);
}
}  // namespace

BedroomScene::BedroomScene() : RoomController("BedroomScene") {}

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
    handle(clickChairHandler, [this] { clickChair(); });
    handle(brokenChairHandler, [this] { brokenChair(); });
    handle(floorWallBtnsHandler, [this](int num) { floorWallBtns(num); });
    handle(clickWallsHandler, [this](int num) { clickWalls(num); });
    handle(clickFloorsHandler, [this](int num) { clickFloors(num); });
}

void BedroomScene::resetRoom() {
    // The counter lives in the shared GameManager, not in this object, so a value left by earlier
    // play would otherwise carry over. It stays 0 until the sponge is ready.
    GameManager::Instance().fridgeDirtCout = 0;
    DustbinCheck = false;
    BedRoomItemsCheck = false;
    bothBtnCheck = false;
    wallBtnCheck = false;
    floorBtnCheck = false;
    // True means empty; dishCheck in the drag behaviour clears it when the shovel reaches the
    // dish.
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
    if (GameObject* bin = dustbin.find()) startRoutine(dustbinRises(bin));
}

Routine BedroomScene::dustbinRises(GameObject* bin) {
    co_await tweens::moveY(*bin, kDustbinUpY, 1).ease(Ease::InOutBack).delay(0.7f);
    for (GameObject* waste : wasteObjs) wakeItem(waste);
    if (settingsPanel) settingsPanel->setActive(true);
}

// Poll A: the waste is in; the dustbin sinks and the sponge comes down to its shelf.
void BedroomScene::pollDustbin() {
    GameObject* bin = dustbin.find();
    if (DustbinCheck || !bin || bin->childCount() != kDustbinFull) return;
    DustbinCheck = true;
    feedback::namedPraise(feedback::nicework, bin);
    startRoutine(spongeComes(bin));
}

Routine BedroomScene::spongeComes(GameObject* bin) {
    co_await tweens::moveY(*bin, -8, 1).ease(Ease::InOutElastic).delay(0.7f);
    GameObject* spunch = spunchObject.find();
    if (!spunch) co_return;
    co_await tweens::moveY(*spunch, 1.25f, 1).ease(Ease::InOutElastic);
    makeDraggable<BedroomDrag>(*spunch);
    GameManager::Instance().fridgeDirtCout += 1;
    aimWithArrow(*spunch, stains(1).find());
}

// Task 2: one stain after the other; after the eighth the sponge leaves and the duster comes.
void BedroomScene::removeStains(GameObject& spunch) {
    int& counter = GameManager::Instance().fridgeDirtCout;
    GameObject* cleaned = stains(counter).find();
    if (cleaned) feedback::step(*cleaned);
    counter += 1;
    if (counter <= kStains) {
        aimWithArrow(spunch, stains(counter).find());
        return;
    }
    Log::info("dirt removed, remove webs now");
    retire(spunch);
    if (rubbing.isPlaying()) rubbing.stop();
    feedback::randomPraise(cleaned);
    startRoutine(dusterComes(&spunch));
}

Routine BedroomScene::dusterComes(GameObject* spunch) {
    co_await tweens::move(*spunch, kSpunchGone, 0.7f).ease(Ease::InOutElastic);
    GameObject* tool = duster.find();
    if (!tool) co_return;
    co_await tweens::moveX(*tool, -3.93f, 0.7f).ease(Ease::InOutElastic);
    GameManager::Instance().fridgeDirtCout = 1;
    makeDraggable<BedroomDrag>(*tool);
    aimWithArrow(*tool, webs(1).find());
}

// Task 3: one web after the other; after the fourth the duster leaves and the bedroom items wake.
void BedroomScene::removeWeb(GameObject& tool) {
    int& counter = GameManager::Instance().fridgeDirtCout;
    GameObject* dusted = webs(counter).find();
    if (dusted) feedback::step(*dusted);
    counter += 1;
    if (counter <= kWebs) {
        aimWithArrow(tool, webs(counter).find());
        return;
    }
    Log::info("web removed");
    retire(tool);
    if (cleaning.isPlaying()) cleaning.stop();
    stopEffect(tool.child(0));
    feedback::randomPraise(dusted);
    startRoutine(itemsWake(&tool));
}

Routine BedroomScene::itemsWake(GameObject* tool) {
    co_await tweens::moveX(*tool, -10, 0.7f).ease(Ease::InOutElastic);
    for (GameObject* item : bedRoomItems) wakeItem(item);
}

// Poll B: the room is tidy; the cement dish and the shovel come in.
void BedroomScene::pollBedroomItems() {
    GameObject* holder = bedroomItemsHolder.find();
    if (BedRoomItemsCheck || !holder || holder->childCount() != kBedroomItemsFull) return;
    BedRoomItemsCheck = true;
    feedback::namedPraise(feedback::didit, holder->child(kBedroomItemsFull - 1));  // the item placed last
    if (GameObject* bin = dustbin.find()) startRoutine(shovelComes(bin));
}

Routine BedroomScene::shovelComes(GameObject* bin) {
    co_await tweens::moveY(*bin, -8, 1).ease(Ease::InOutElastic).delay(0.7f);
    if (GameObject* dish = cementdish.find()) tweens::moveY(*dish, -3.11f, 1).ease(Ease::InOutElastic).delay(0.3f);
    GameObject* shovel = shovelObject.find();
    if (!shovel) co_return;
    co_await tweens::moveX(*shovel, -3.84f, 1).ease(Ease::InOutElastic).delay(0.3f);
    makeDraggable<BedroomDrag>(*shovel);
}

// Task 5: the shovel hops over the dish and scoops; its animation ends in the relay (ReposShovel).
void BedroomScene::FillCementOnShovel(GameObject& shovel) { startRoutine(scoop(&shovel)); }

Routine BedroomScene::scoop(GameObject* shovel) {
    co_await tweens::localJump(*shovel, kShovelAtDish, 1, 1, 0.5f).ease(Ease::Linear).delay(0.2f);
    if (Animator* anim = animatorOf(shovel)) {
        anim->setEnabled(true);
        bedRoomShovel.playOn(*anim);
    }
}

void BedroomScene::ReposShovel() {
    if (GameObject* shovel = shovelObject.find()) startRoutine(shovelFull(shovel));
}

// The full shovel comes back into play, now meant for the crack.
Routine BedroomScene::shovelFull(GameObject* shovel) {
    setAnimatorEnabled(shovel, false);
    co_await tweens::move(*shovel, kShovelBack, 0.7f).ease(Ease::OutElastic).delay(0.2f);
    makeDraggable<BedroomDrag>(*shovel);
    shovel->remove<ShovelRepos>();
    aimAt(*shovel, cementLayer.find());
    if (Tool* tool = shovel->get<Tool>()) {
        tool->arrow = indicator2.find();
        tool->gesture = "rub";
    }
}

void BedroomScene::CementDishOut() {
    feedback::randomPraise(cementLayer.find());
    startRoutine(rollerComes());
}

Routine BedroomScene::rollerComes() {
    if (GameObject* dish = cementdish.find())
        tweens::move(*dish, {dish->position().x, -10, 0}, 1).ease(Ease::InOutElastic).delay(0.3f);
    GameObject* shovel = shovelObject.find();
    if (!shovel) co_return;
    co_await tweens::move(*shovel, {shovel->position().x, -10, 0}, 1).ease(Ease::InOutElastic).delay(0.3f);
    Log::info("wall crack repaired, do paint now");
    stopEffect(cementpar.find());
    GameObject* roller = paintroller.find();
    if (!roller) co_return;
    co_await tweens::move(*roller, kRollerReady, 1).ease(Ease::InOutElastic);
    makeDraggable<BedroomDrag>(*roller);
}

// Task 6 ends: the roller leaves and the broken chair can be tapped.
void BedroomScene::paintRollerOut(GameObject& roller) {
    GameObject* wall = crackOnWall.find();
    feedback::play(feedback::awesome);
    burstAt(shinystars1, wall);
    feedback::taskSparkle(wall);
    startRoutine(chairWaits(&roller));
}

Routine BedroomScene::chairWaits(GameObject* roller) {
    co_await tweens::move(*roller, {roller->position().x, -10, 0}, 1).ease(Ease::InOutElastic).delay(0.3f);
    Log::info("paint done, fix the chair");
    GameObject* chair = brokenChairButton.find();
    setTappable(chair, true);
    setAlpha(indicator3.find(), 1);
    cueTap(chair);
}

// Task 7: the close-up of the chair pops in; the broken leg is tapped away, the new leg and the hammer follow.
void BedroomScene::clickChair() {
    setTappable(brokenChairButton.find(), false);
    setAlpha(indicator3.find(), 0);
    if (GameObject* popup = popUp.find()) startRoutine(closeUpOpens(popup));
}

Routine BedroomScene::closeUpOpens(GameObject* popup) {
    co_await tweens::moveX(*popup, 0, 1).ease(Ease::InOutBack).delay(0.5f);
    GameObject* oldLeg = chairleg1.find();
    setTapButton(oldLeg, true);
    setAlpha(indicator4.find(), 1);
    cueTap(oldLeg);
}

void BedroomScene::brokenChair() {
    GameObject* oldLeg = chairleg1.find();
    if (!oldLeg) return;
    setTapButton(oldLeg, false);
    setAlpha(indicator4.find(), 0);
    feedback::step(*oldLeg);
    startRoutine(newLegComes(oldLeg));
}

Routine BedroomScene::newLegComes(GameObject* oldLeg) {
    co_await tweens::moveY(*oldLeg, 10, 1).ease(Ease::InOutElastic).delay(0.3f);
    GameObject* newLeg = chairleg2.find();
    if (!newLeg) co_return;
    makeDraggable<BedroomDrag>(*newLeg);
    reshapeCollider(*newLeg, {0, 0, -0.1f}, {0.33f, 1.55f, 0.5f});
}

void BedroomScene::showHammer() {
    if (GameObject* hammer = hammerObject.find()) startRoutine(hammerComes(hammer));
}

Routine BedroomScene::hammerComes(GameObject* hammer) {
    co_await tweens::move(*hammer, kHammerReady, 0.7f).ease(Ease::InOutElastic).delay(0.3f);
    makeDraggable<BedroomDrag>(*hammer);
    reshapeCollider(*hammer, {0.5f, 0.63f, -0.1f}, {1.53f, 1.33f, 1});
}

// Enabling the animator starts the hammering clip; its event reaches hammerHit::hammerStops, which
// calls hammeringDone, so the chain waits on that event.
void BedroomScene::fixLeg(GameObject& hammer) { setAnimatorEnabled(&hammer, true); }

void BedroomScene::hammeringDone() {
    feedback::play(feedback::nicework);
    burstAt(shinystars1, chairleg2Slot.find());
    GameObject* hammer = hammerObject.find();
    setAnimatorEnabled(hammer, false);
    hammering.stop();
    feedback::playEffect(hit2);
    if (hammer) startRoutine(chairMended(hammer));
}

// The hammer leaves, the chair in the room is whole again, the close-up goes and the two choice
// buttons come in.
Routine BedroomScene::chairMended(GameObject* hammer) {
    co_await tweens::move(*hammer, kHammerGone, 0.7f).ease(Ease::InOutElastic).delay(0.3f);
    if (repairedChair) repairedChair->setActive(true);
    if (damagedChair) damagedChair->setActive(false);
    feedback::playEffect(hit4);
    GameObject* popup = popUp.find();
    GameObject* floorBtn = floorbtn.find();
    GameObject* wallBtn = wallbtn.find();
    if (!popup || !floorBtn || !wallBtn) co_return;
    co_await tweens::moveX(*popup, 20, 1).ease(Ease::InOutElastic);
    tweens::move(*floorBtn, kFloorBtnPlace, 0.7f).ease(Ease::InOutBack).delay(0.1f);
    co_await tweens::move(*wallBtn, kWallBtnPlace, 0.7f).ease(Ease::InOutBack).delay(0.3f);
    setTapButton(floorBtn, true);
    setTapButton(wallBtn, true);
    cueTap(floorBtn);
    cueTap(wallBtn);
}

// Task 8: one panel of pictures opens at a time; opening one snaps the other back.
void BedroomScene::floorWallBtns(int num) {
    // 1 opens the walls, 2 the floors; other numbers are ignored.
    if (num != 1 && num != 2) return;
    bool walls = num == 1;
    GameObject* opening = (walls ? wallPopup : floorPopup).find();
    GameObject* closing = (walls ? floorPopup : wallPopup).find();
    // The tapped button stays off while its panel is open, until a picture is chosen from it or
    // the other panel is opened.
    setTappable((walls ? wallbtn : floorbtn).find(), false);
    // The panel put back can be opened again; its button would otherwise wait for a choice from it.
    setTappable((walls ? floorbtn : wallbtn).find(), true);
    if (closing) {
        tweens::kill(*closing);  // a slide still under way would bring it back over the other panel
        closing->setLocalPosition(kPopupParked);
    }
    if (opening) tweens::localMoveX(*opening, kPopupOpenX, 0.7f).ease(Ease::InOutBack);
}

void BedroomScene::clickWalls(int num) {
    const std::string* picture = choice(wallSprites, num);
    if (!picture) return;
    setTappable(wallbtn.find(), true);
    showChoice(wallObject.find(), *picture);
    wallBtnCheck = true;
}

void BedroomScene::clickFloors(int num) {
    const std::string* picture = choice(floorSprites, num);
    if (!picture) return;
    setTappable(floorbtn.find(), true);
    showChoice(floorObject.find(), *picture);
    floorBtnCheck = true;
}

// Poll C: a floor and a wall have been chosen; the room ends.
void BedroomScene::pollChoices() {
    if (bothBtnCheck || !floorBtnCheck || !wallBtnCheck) return;
    roomClose();
    bothBtnCheck = true;
}

// The finished room is shown whole: the open panel slides back and the two buttons leave.
void BedroomScene::roomCloseExtras() {
    Log::info("scene end, nextb btn");
    feedback::milestone();
    feedback::playEffect(roomshiner);
    for (const Object* panel : {&floorPopup, &wallPopup})
        if (GameObject* open = panel->find()) {
            tweens::kill(*open);
            tweens::localMove(*open, kPopupParked, 0.5f).ease(Ease::InBack);
        }
    for (const Object* button : {&floorbtn, &wallbtn})
        if (GameObject* away = button->find()) {
            setTappable(away, false);
            tweens::moveX(*away, kButtonsAwayX, 0.5f).ease(Ease::InBack);
        }
}

void hammerHit::awake() {
    handle(hammerStopsHandler, [this] { hammerStops(); });
}

void hammerHit::start() {
    // Looked up once and kept; the search includes inactive objects, so the room need not be
    // active when the hammer starts.
    if (GameObject* room = hammerRoom.findIncludingInactive()) stopAnim = room->get<BedroomScene>();
}

void hammerHit::hammerStops() {
    if (stopAnim) stopAnim->hammeringDone();
}

}  // namespace game
