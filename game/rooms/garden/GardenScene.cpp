#include "game/rooms/garden/GardenScene.h"

#include "game/rooms/common/Collector.h"
#include "game/rooms/common/CueEffects.h"
#include "game/rooms/common/DragFrame.h"
#include "game/rooms/common/Feedback.h"
#include "game/rooms/common/RoomHelpers.h"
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
const Object digger{GardenScene::names, "digger"};
const Object seedbag{GardenScene::names, "seedbag"};
const Object can{GardenScene::names, "wateringbucket"};
const Object wheels[] = {{GardenScene::names, "tire1"}, {GardenScene::names, "tire2"}};
const ObjectSeries mowers{GardenScene::names, "grass trimmer", 1, 6};
const ObjectSeries canPlaces{GardenScene::names, "pos", 1, 4};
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
const Vec3 kDiggerBesideHole{-2.61f, 0.86f, 0};
const Vec3 kDiggerBesideHeap{-2.44f, 1.39f, 0};
const Vec3 kDiggerForCovering{-1.03f, 1.62f, 0};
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

Tween moveDown(GameObject& object) {
    return tweens::move(object, {object.position().x, -10, 0}, 1).ease(Ease::InOutElastic).delay(0.3f);
}

void setAnimatorEnabled(GameObject* object, bool on) {
    if (auto* anim = object ? object->get<Animator>() : nullptr) anim->setEnabled(on);
}

// Spins about its own Z axis for good, each turn going on from where the last ended.
Tween spin(GameObject& object, float seconds) {
    return tweens::rotateBy(object, {0, 0, -1080}, seconds).loops(-1, LoopType::Incremental);
}

void diggerDraggable(GameObject& tool, Vec3 boxCentre) {
    makeDraggable<GardenDrag>(tool);
    if (auto* box = tool.get<BoxCollider>()) box->center = boxCentre;
}

void seedBagDraggable(GameObject& bag) { makeDraggable<GardenDrag>(bag, true); }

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
    DustbinCheck = true;
    startRoutine(fountainToolsCome(bin));
}

// The bin leaves, the cement dish and the shovel come.
Routine GardenScene::fountainToolsCome(GameObject* bin) {
    co_await tweens::move(*bin, kDustbinGone, 1).ease(Ease::InOutBack).delay(0.7f);
    feedback::randomPraise(nullptr, 4);
    GameObject* dish = cementdish.find();
    GameObject* tool = shovel.find();
    if (!dish || !tool) co_return;
    co_await tweens::move(*dish, kCementDishReady, 1).ease(Ease::OutSine);
    co_await tweens::move(*tool, kShovelReady, 1).ease(Ease::OutElastic);
    makeDraggable<GardenDrag>(*tool);
    sparkleAndPressVoice(4);
}

// The empty shovel hops into the dish and scoops; its animation calls the relay at the end.
void GardenScene::FillCementOnShovel(GameObject& tool) {
    GameObject* scoop = &tool;
    tweens::localJump(tool, kShovelInDish, 2, 1, 0.5f).delay(0.2f).ease(Ease::Linear).onComplete([scoop] {
        setAnimatorEnabled(scoop, true);
        randomSparkle();
        praiseVoice(4);
    });
}

void GardenScene::ReposShovel() {
    GameObject* tool = shovel.find();
    if (!tool) return;
    setAnimatorEnabled(tool, false);
    tweens::move(*tool, kShovelReady, 0.7f).ease(Ease::OutElastic).delay(0.2f).onComplete([tool] {
        makeDraggable<GardenDrag>(*tool);
        tool->remove<ShovelRepos>();
    });
}

// The crack is filled: dish and shovel leave, the file drops in.
void GardenScene::CementDishOut() {
    if (GameObject* dish = cementdish.find()) moveDown(*dish);
    sparkleAndPraise(3);
    GameObject* tool = shovel.find();
    if (!tool) return;
    moveDown(*tool).onComplete([] {
        GameObject* file = filer.find();
        if (!file) return;
        tweens::move(*file, kFilerReady, 1).ease(Ease::OutBounce).onComplete([file] {
            makeDraggable<GardenDrag>(*file);
            sparkleAndPressVoice(3);
        });
    });
}

// The crack is filed away: the file leaves, the duster comes.
void GardenScene::FIlerOut() {
    GameObject* file = filer.find();
    if (!file) return;
    moveDown(*file).onComplete([] {
        GameObject* wiper = duster.find();
        if (!wiper) return;
        tweens::localMove(*wiper, kDusterReady, 1).ease(Ease::InOutElastic).onComplete([wiper] {
            makeDraggable<GardenDrag>(*wiper);
            sparkleAndPraise(3);
        });
    });
}

// The fountain is clean: the duster leaves and the first mower drives in.
void GardenScene::DusterOut() {
    GameObject* wiper = duster.find();
    if (!wiper) return;
    moveDown(*wiper).onComplete([this] {
        sparkleAndPraise(3);
        mowerDrivesIn();
    });
}

void GardenScene::mowerDrivesIn() {
    GameObject* mower = mowers(GameManager::Instance().MoverCount).find();
    if (!mower) return;
    std::vector<Tween> turning;
    for (const Object& wheel : wheels)
        if (GameObject* w = wheel.find()) turning.push_back(spin(*w, 1).ease(Ease::Linear));
    tweens::move(*mower, kFirstMowerReady, 1).ease(Ease::Linear).onComplete([turning]() mutable {
        for (Tween& w : turning) w.kill();
    });
}

// A row is mowed: its mower drives off to the right and the next one appears, or the digging begins.
void GardenScene::nextTrimmerPos() {
    GameObject* mower = mowers(GameManager::Instance().MoverCount).find();
    if (!mower) return;
    tweens::move(*mower, {kMowerGoneX, mower->position().y, 0}, 1).ease(Ease::Linear).onComplete([this] {
        GameManager& gm = GameManager::Instance();
        gm.MoverCount += 1;
        if (gm.MoverCount > kRows) {
            Log::info("end of grass cutting");
            RePosDigger();
            feedback::taskSparkle();
            praiseVoice(3);
            setSortingOrder(fountain.find(), 9);
            return;
        }
        if (gm.MoverCount == kRowsBelowTheFountain) setSortingOrder(fountain.find(), 12);
        if (GameObject* next = element(grassTrimmers, gm.MoverCount - 2)) next->setActive(true);
    });
}

// The next hole, or after the fifth the seed bag.
void GardenScene::RePosDigger() {
    GameManager& gm = GameManager::Instance();
    gm.DigCounter += 1;
    GameObject* tool = digger.find();
    if (!tool) return;
    if (gm.DigCounter <= kHoles) {
        tweens::localMove(*tool, kDiggerBesideHole, 0.7f).ease(Ease::Linear).onComplete([tool] {
            diggerDraggable(*tool, kDiggerBoxForDigging);
        });
        return;
    }
    Log::info("seed bag comes");
    sparkleAndPraise(3);
    tweens::localMove(*tool, kDiggerAway, 0.7f).ease(Ease::OutBack).onComplete([this, tool] { seedBagComes(*tool); });
}

void GardenScene::seedBagComes(GameObject& tool) {
    GameObject* bag = seedbag.find();
    if (!bag) return;
    GameObject* spade = &tool;
    tweens::localMove(*bag, kSeedBagReady, 0.7f).ease(Ease::OutBack).onComplete([this, spade, bag] {
        spade->setParent(&gameObject());
        seedBagDraggable(*bag);
        GameManager::Instance().DigCounter = 0;
    });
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
    sparkleAndPraise(3);
    Log::info("seeding completed, filling with mud");
    gm.DiggerDualityCheck = false;
    gm.DigCounter += 1;
    GameObject* tool = digger.find();
    if (!tool) return;
    tweens::localMove(*tool, kDiggerForCovering, 0.7f).ease(Ease::Linear).onComplete([tool] {
        diggerDraggable(*tool, kDiggerBoxForDigging);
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
        tweens::localMove(*tool, kDiggerBesideHeap, 0.7f).ease(Ease::Linear).onComplete([tool] {
            diggerDraggable(*tool, kDiggerBoxForCovering);
            sanddig.stop();
        });
        return;
    }
    Log::info("mudding completed, watering plants here");
    sanddig.stop();
    sparkleAndPraise(3);
    tweens::localMove(*tool, kDiggerAway, 0.7f).ease(Ease::OutBack).onComplete([this] { canComes(); });
}

void GardenScene::canComes() {
    GameObject* wateringCan = can.find();
    if (!wateringCan) return;
    tweens::localMove(*wateringCan, kCanReady, 0.7f).ease(Ease::OutBounce).onComplete([wateringCan] {
        makeDraggable<GardenDrag>(*wateringCan);
    });
}

void GardenScene::RePosWaterCan(GameObject& wateringCan) { setTappable(&wateringCan, true); }

// One tap waters one plant; the can takes no tap until it has moved over the next one.
void GardenScene::TapWaterCan() {
    GameObject* wateringCan = can.find();
    GameObject* plant = element(Plants, PlantGrowthCounter - 1);
    if (!wateringCan || !plant) return;
    setTappable(wateringCan, false);
    startRoutine(water(wateringCan, plant));
}

Routine GardenScene::water(GameObject* wateringCan, GameObject* plant) {
    bool lastPlant = PlantGrowthCounter >= kPlants;
    playEffect(wateringCan->child(0));
    tweens::rotateBy(*wateringCan, {1, 1, -40}, 0.5f);
    co_await tweens::scale(*plant, {1, 1, 1}, 1).ease(Ease::Linear).delay(0.6f);
    stopEffect(wateringCan->child(0));
    tweens::rotate(*wateringCan, {1, 1, 0}, 0.5f);
    sparkleAndPraise(3);
    if (!lastPlant) {
        GameObject* marker = canPlaces(PlantGrowthCounter).find();
        if (!marker) co_return;
        co_await tweens::move(*wateringCan, marker->position(), 0.7f).ease(Ease::Linear);
        PlantGrowthCounter += 1;
        setTappable(wateringCan, true);
        co_return;
    }
    Log::info("plantation completed..., show next button here");
    sparkleAndPraise(3);
    co_await tweens::localMove(*wateringCan, kCanGone, 0.7f).ease(Ease::InOutElastic);
    feedback::milestone();
    roomClose();
}

void GardenScene::roomCloseExtras() { GameManager::Instance().GrassCount = 1; }

}  // namespace game
