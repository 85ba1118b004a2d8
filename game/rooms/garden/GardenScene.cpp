#include "game/rooms/garden/GardenScene.h"

#include "game/rooms/common/Collector.h"
#include "game/rooms/common/CueEffects.h"
#include "game/rooms/common/DragFrame.h"
#include "game/rooms/common/Feedback.h"
#include "game/rooms/common/RoomHelpers.h"
#include "game/rooms/common/StepCues.h"
#include "game/rooms/common/Targets.h"
#include "game/rooms/garden/Digging.h"
#include "game/rooms/garden/LawnMoverDrag.h"
#include "game/shell/GameManager.h"
#include "game/ui/TapButton.h"
#include "runtime/audio/SoundNames.h"
#include "runtime/core/Log.h"
#include "runtime/physics/Collider.h"
#include "runtime/render/Animator.h"
#include "runtime/render/Sprite.h"

namespace game {

using namespace tt;
using namespace garden;

namespace {
const Object dustbin{GardenScene::names, "dustbin"};
const Object cementdish{GardenScene::names, "cementdish"};
const Object shovel{GardenScene::names, "shovel"};
const Object filer{GardenScene::names, "filer"};
const Object duster{GardenScene::names, "duster"};
const Object fountain{GardenScene::names, "fountain (1)"};
const Object crackFill{GardenScene::names, "fountaincrackfill"};
const Object lawn{GardenScene::names, "row3"};  // the middle mowing row
const Object digger{GardenScene::names, "digger"};
const Object seedbag{GardenScene::names, "seedbag"};
const Object can{GardenScene::names, "wateringbucket"};
const Object canShadow{GardenScene::names, "wateringbucket/shadow"};
const Object wheels[] = {{GardenScene::names, "tire1"}, {GardenScene::names, "tire2"}};
const ObjectSeries mowers{GardenScene::names, "grass trimmer", 1, 6};
const ObjectSeries canPlaces{GardenScene::names, "pos", 1, 4};
const ObjectSeries spadeSpots{GardenScene::names, "spadespot", 1, 5};  // where the spade waits for hole n
const Sound sanddig{GardenScene::names, "sanddig"};
const Handler tapWaterCan{GardenScene::names, "TapWaterCan"};

const Vec3 kDustbinPlace{3.73f, -4.6f, 0};
const Vec3 kDustbinGone{10.65f, -4.6f, 0};
const Vec3 kCementDishReady{-0.4f, -2.09f, 0};
const Vec3 kShovelReady{1.55f, -2.51f, 0};
const Vec3 kShovelInDish{0, -1.71f, 1};
const Vec3 kFilerReady{-1.48f, -2.61f, 0};
const Vec3 kDusterReady{-0.14f, -2.09f, 0};
const Vec3 kFirstMowerReady{-1.13f, -2.07f, 0};
constexpr float kMowerGoneX = 9;
const Vec3 kDiggerAway{-2.16f, 4, 0};
const Vec3 kDiggerBoxForDigging{0.3793046f, 0.4760919f, 0};
const Vec3 kDiggerBoxForCovering{0.4317724f, 0.4418137f, 0};
const Vec3 kSeedBagReady{3.46f, -0.99f, 0};
const Vec3 kSeedBagAway{20, 20, 0};
const Vec3 kCanReady{-0.34f, -2.16f, 0};
const Vec3 kCanGone{-10, -2.16f, 0};
constexpr int kDustbinFull = 11;  // nine waste items and the bin's shadow and lid
constexpr int kRows = 6;
constexpr int kHoles = 5;
constexpr int kPlants = 5;
constexpr int kRowsBelowTheFountain = 5;

// Keeps x and drops to y -10 at depth 0, ending 1.3 seconds after the call: 0.3 of delay and 1 of
// movement. The tween is returned so that the caller can hang the next tool's arrival on its
// completion.
Tween moveDown(GameObject& object) {
    return tweens::move(object, {object.position().x, -10, 0}, 1).ease(Ease::InOutElastic).delay(0.3f);
}

void setAnimatorEnabled(GameObject* object, bool on) {
    if (auto* anim = object ? object->get<Animator>() : nullptr) anim->setEnabled(on);
}

// Spins about its own Z axis for good, each turn going on from where the last ended.
Tween spin(GameObject& object, float seconds) {
    // 1080 degrees are three turns, so a ring with 10 seconds per cycle makes about one turn in
    // 3.3 seconds, and a wheel with 1 second makes three turns a second.
    return tweens::rotateBy(object, {0, 0, -1080}, seconds).loops(-1, LoopType::Incremental);
}

// The box centre is set again on each call, since the same tool is grabbed with a differently
// placed box for digging and for covering.
void diggerDraggable(GameObject& tool, Vec3 boxCentre) {
    makeDraggable<GardenDrag>(tool);
    if (auto* box = tool.get<BoxCollider>()) box->center = boxCentre;
}

// The spade goes to stand in the lawn in front of the current hole, clear of the bed and the fence.
Tween spadeToCurrentHole(GameObject& tool) {
    GameObject* spot = spadeSpots(GameManager::Instance().DigCounter).find();
    return tweens::move(tool, spot ? spot->position() : tool.position(), 0.7f).ease(Ease::Linear);
}

// The spade is aimed at the hole to dig (or the heap to put back), which is marked before the spade is
// picked up; that mark is the spade's own arrow.
void aimSpadeAtCurrentHole(GameObject& tool) {
    GameObject* cue = GardenDrag::holeCue();
    if (Tool* spade = tool.get<Tool>()) spade->arrow = cue;
    aimAt(tool, GardenDrag::holeTarget());
    fade(cue, 1, 0.5f);
}

void seedBagDraggable(GameObject& bag) {
    aimAt(bag, GardenDrag::bagPlace());
    makeDraggable<GardenDrag>(bag, true);
}

// An index outside the list gives nullptr, so callers can pass a counter minus its offset
// unchecked; an empty slot comes back as nullptr too.
GameObject* element(const std::vector<GameObject*>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[index] : nullptr;
}
}  // namespace

GardenScene::GardenScene() : RoomController("GardenScene") {}

void GardenScene::registerType(ComponentRegistry& registry) {
    auto type = registry.add<GardenScene>("GardenScene");
    lifecycleFields(type, "finalBtn");
    type.field("indicators", &GardenScene::indicators)
        .field("waste", &GardenScene::waste)
        .field("grassTrimmers", &GardenScene::grassTrimmers)
        .field("digObjs", &GardenScene::digObjs)
        .field("mudObjs", &GardenScene::mudObjs)
        .field("MuddingOnSeeds", &GardenScene::MuddingOnSeeds)
        .field("Plants", &GardenScene::Plants);
    registry.add<GardenDrag>("GardenDrag");
    registry.add<LawnMoverDrag>("LawnMoverDrag");
    registry.add<Digging>("Digging");
}

void GardenScene::awake() {
    RoomController::awake();
    handle(tapWaterCan, [this] { TapWaterCan(); });
}

// DigCounter starts at 0 because RePosDigger adds one before comparing. The other counters start
// at 1 because they directly number the current mower, tuft, seed bag and plant.
void GardenScene::resetRoom() {
    GameManager& gm = GameManager::Instance();
    ShovelCheck = true;
    dragOnBag = true;
    DustbinCheck = false;
    PlantGrowthCounter = 1;
    gm.DigCounter = 0;
    gm.SeedBags = 1;
    gm.DiggerDualityCheck = true;
    gm.MoverCount = 1;
    gm.GrassCount = 1;
}

void GardenScene::update() { pollDustbin(); }

// Task 1: the dustbin comes in; then the rings fade in and spin and the waste can be dragged.
void GardenScene::firstLink() {
    if (settingsPanel) settingsPanel->setActive(true);
    GameObject* bin = dustbin.find();
    if (!bin) return;
    tweens::move(*bin, kDustbinPlace, 1).ease(Ease::OutBack).onComplete([this] {
        for (GameObject* ring : indicators) {
            if (!ring) continue;
            fade(ring, 1, 0.7f);
            spin(*ring, 10);
        }
        for (GameObject* item : waste)
            if (item) makeDraggable<GardenDrag>(*item);
    });
}

// Task 2 begins when the last waste item is in the bin.
void GardenScene::pollDustbin() {
    GameObject* bin = dustbin.find();
    if (DustbinCheck || !bin || bin->childCount() != kDustbinFull) return;
    // Set before the routine starts: the bin still holds its eleven children on the following
    // frames, and each of those would start another fountainToolsCome.
    DustbinCheck = true;
    startRoutine(fountainToolsCome(bin));
}

// The bin leaves, the cement dish and the shovel come.
Routine GardenScene::fountainToolsCome(GameObject* bin) {
    co_await tweens::move(*bin, kDustbinGone, 1).ease(Ease::InOutBack).delay(0.7f);
    feedback::randomPraise(bin, 4);
    GameObject* dish = cementdish.find();
    GameObject* tool = shovel.find();
    if (!dish || !tool) co_return;
    co_await tweens::move(*dish, kCementDishReady, 1).ease(Ease::OutSine);
    co_await tweens::move(*tool, kShovelReady, 1).ease(Ease::OutElastic);
    makeDraggable<GardenDrag>(*tool);
    sparkleAndPressVoice(tool, 4);
}

// The empty shovel hops into the dish and scoops; its animation calls the relay at the end.
void GardenScene::FillCementOnShovel(GameObject& tool) {
    GameObject* scoop = &tool;
    tweens::localJump(tool, kShovelInDish, 2, 1, 0.5f).delay(0.2f).ease(Ease::Linear).onComplete([scoop] {
        setAnimatorEnabled(scoop, true);
        randomSparkle(cementdish.find());
        praiseVoice(4);
    });
}

void GardenScene::ReposShovel() {
    GameObject* tool = shovel.find();
    if (!tool) return;
    // The animator goes off before the tween starts, so that the scoop animation and the move do
    // not both drive the shovel.
    setAnimatorEnabled(tool, false);
    tweens::move(*tool, kShovelReady, 0.7f).ease(Ease::OutElastic).delay(0.2f).onComplete([tool] {
        makeDraggable<GardenDrag>(*tool);
        tool->remove<ShovelRepos>();
    });
}

// The crack is filled: dish and shovel leave, the file drops in.
void GardenScene::CementDishOut() { startRoutine(fileComes()); }

Routine GardenScene::fileComes() {
    if (GameObject* dish = cementdish.find()) moveDown(*dish);
    sparkleAndPraise(crackFill.find(), 3);
    GameObject* tool = shovel.find();
    if (!tool) co_return;
    co_await moveDown(*tool);
    GameObject* file = filer.find();
    if (!file) co_return;
    co_await tweens::move(*file, kFilerReady, 1).ease(Ease::OutBounce);
    makeDraggable<GardenDrag>(*file);
    sparkleAndPressVoice(file, 3);
}

// The crack is filed away: the file leaves, the duster comes.
void GardenScene::FIlerOut() { startRoutine(dusterComes()); }

Routine GardenScene::dusterComes() {
    GameObject* file = filer.find();
    if (!file) co_return;
    co_await moveDown(*file);
    GameObject* wiper = duster.find();
    if (!wiper) co_return;
    co_await tweens::localMove(*wiper, kDusterReady, 1).ease(Ease::InOutElastic);
    makeDraggable<GardenDrag>(*wiper);
    sparkleAndPraise(wiper, 3);
}

// The fountain is clean: the duster leaves and the first mower drives in, its wheels turning.
void GardenScene::DusterOut() { startRoutine(firstMowerComes()); }

Routine GardenScene::firstMowerComes() {
    GameObject* wiper = duster.find();
    if (!wiper) co_return;
    co_await moveDown(*wiper);
    sparkleAndPraise(fountain.find(), 3);
    GameObject* mower = mowers(GameManager::Instance().MoverCount).find();
    if (!mower) co_return;
    std::vector<Tween> turning;
    for (const Object& wheel : wheels)
        if (GameObject* w = wheel.find()) turning.push_back(spin(*w, 1).ease(Ease::Linear));
    co_await tweens::move(*mower, kFirstMowerReady, 1).ease(Ease::Linear);
    for (Tween& w : turning) w.kill();
}

// A row is mowed: its mower drives off to the right and the next one appears, or the digging begins.
void GardenScene::nextTrimmerPos() { startRoutine(nextRow()); }

Routine GardenScene::nextRow() {
    GameManager& gm = GameManager::Instance();
    GameObject* mower = mowers(gm.MoverCount).find();
    if (!mower) co_return;
    feedback::step(*mower);
    co_await tweens::move(*mower, {kMowerGoneX, mower->position().y, 0}, 1).ease(Ease::Linear);
    gm.MoverCount += 1;
    if (gm.MoverCount > kRows) {
        Log::info("end of grass cutting");
        RePosDigger();
        feedback::taskSparkle(lawn.find());
        praiseVoice(3);
        setSortingOrder(fountain.find(), 9);
        co_return;
    }
    if (gm.MoverCount == kRowsBelowTheFountain) setSortingOrder(fountain.find(), 12);
    if (GameObject* next = element(grassTrimmers, gm.MoverCount - 2)) next->setActive(true);
}

// The next hole, or after the fifth the seed bag.
void GardenScene::RePosDigger() {
    GameManager& gm = GameManager::Instance();
    gm.DigCounter += 1;
    GameObject* tool = digger.find();
    if (!tool) return;
    if (gm.DigCounter <= kHoles) {
        spadeToCurrentHole(*tool).onComplete([tool] {
            diggerDraggable(*tool, kDiggerBoxForDigging);
            aimSpadeAtCurrentHole(*tool);
        });
        return;
    }
    Log::info("seed bag comes");
    sparkleAndPraise(element(digObjs, kHoles - 1), 3);
    startRoutine(seedBagComes(tool));
}

// The spade goes up out of view, the seed bag comes to the front of the bed.
Routine GardenScene::seedBagComes(GameObject* spade) {
    co_await tweens::localMove(*spade, kDiggerAway, 0.7f).ease(Ease::OutBack);
    GameObject* bag = seedbag.find();
    if (!bag) co_return;
    co_await tweens::localMove(*bag, kSeedBagReady, 0.7f).ease(Ease::OutBack);
    spade->setParent(&gameObject());
    seedBagDraggable(*bag);
    GameManager::Instance().DigCounter = 0;
}

// A seed has landed; only the first landing of a bag counts.
void GardenScene::nextSeedPalce() {
    if (!dragOnBag) return;
    dragOnBag = false;
    GameManager& gm = GameManager::Instance();
    GameObject* bag = seedbag.find();
    if (!bag) return;
    if (gm.SeedBags < kHoles) {
        gm.SeedBags += 1;
        bag->setLocalPosition(kSeedBagReady);
        fade(bag, 1, 0.1f).onComplete([this, bag] {
            dragOnBag = true;
            seedBagDraggable(*bag);
        });
        return;
    }
    bag->remove<GardenDrag>();
    bag->remove<ScaleBtnEffect>();
    bag->setLocalPosition(kSeedBagAway);
    sparkleAndPraise(element(digObjs, kHoles - 1), 3);
    Log::info("seeding completed, filling with mud");
    gm.DiggerDualityCheck = false;
    gm.DigCounter += 1;
    GameObject* tool = digger.find();
    if (!tool) return;
    spadeToCurrentHole(*tool).onComplete([tool] {
        diggerDraggable(*tool, kDiggerBoxForDigging);
        aimSpadeAtCurrentHole(*tool);
    });
}

// A hole is covered: the next heap, or after the fifth the watering can.
void GardenScene::nextHoleFill() {
    GameManager& gm = GameManager::Instance();
    gm.DigCounter += 1;
    Log::info(std::to_string(gm.DigCounter));
    GameObject* tool = digger.find();
    if (!tool) return;
    if (gm.DigCounter <= kHoles) {
        spadeToCurrentHole(*tool).onComplete([tool] {
            diggerDraggable(*tool, kDiggerBoxForCovering);
            sanddig.stop();
            aimSpadeAtCurrentHole(*tool);
        });
        return;
    }
    Log::info("mudding completed, watering plants here");
    sanddig.stop();
    sparkleAndPraise(element(MuddingOnSeeds, kHoles - 1), 3);
    startRoutine(canComes(tool));
}

// The spade goes up out of view, the watering can bounces in.
Routine GardenScene::canComes(GameObject* spade) {
    co_await tweens::localMove(*spade, kDiggerAway, 0.7f).ease(Ease::OutBack);
    GameObject* wateringCan = can.find();
    if (!wateringCan) co_return;
    co_await tweens::localMove(*wateringCan, kCanReady, 0.7f).ease(Ease::OutBounce);
    makeDraggable<GardenDrag>(*wateringCan);
}

// Held up over the bed from now on, the can leaves its shadow behind on the lawn.
void GardenScene::RePosWaterCan(GameObject& wateringCan) {
    setAlpha(canShadow.find(), 0);
    setTappable(&wateringCan, true);
    cueTap(&wateringCan);
}

// One tap waters one plant; the can takes no tap until it has moved over the next one.
void GardenScene::TapWaterCan() {
    GameObject* wateringCan = can.find();
    GameObject* plant = element(Plants, PlantGrowthCounter - 1);
    if (!wateringCan || !plant) return;
    // PlantGrowthCounter advances only at the end of the routine, so a second tap before that
    // would water the same plant again.
    setTappable(wateringCan, false);
    startRoutine(water(wateringCan, plant));
}

Routine GardenScene::water(GameObject* wateringCan, GameObject* plant) {
    bool lastPlant = PlantGrowthCounter >= kPlants;
    playEffect(wateringCan->child(0));
    tweens::rotateBy(*wateringCan, {1, 1, -40}, 0.5f);
    co_await tweens::scale(*plant, {1, 1, 1}, 1).ease(Ease::Linear).delay(0.6f);
    feedback::step(*plant);
    stopEffect(wateringCan->child(0));
    tweens::rotate(*wateringCan, {1, 1, 0}, 0.5f);
    sparkleAndPraise(plant, 3);
    if (!lastPlant) {
        GameObject* marker = canPlaces(PlantGrowthCounter).find();
        if (!marker) co_return;
        co_await tweens::move(*wateringCan, marker->position(), 0.7f).ease(Ease::Linear);
        PlantGrowthCounter += 1;
        setTappable(wateringCan, true);
        cueTap(wateringCan);
        co_return;
    }
    Log::info("plantation completed..., show next button here");
    sparkleAndPraise(plant, 3);
    co_await tweens::localMove(*wateringCan, kCanGone, 0.7f).ease(Ease::InOutElastic);
    feedback::milestone();
    roomClose();
}

// Mowing leaves the count at 25, one past the last tuft, because cutGrass adds one after every
// cut.
void GardenScene::roomCloseExtras() { GameManager::Instance().GrassCount = 1; }

}  // namespace game
