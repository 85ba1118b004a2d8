#include "game/rooms/garden/GardenScene.h"

#include "game/rooms/common/Collector.h"
#include "game/rooms/common/CueEffects.h"
#include "game/rooms/common/DragFrame.h"
#include "game/rooms/common/Feedback.h"
#include "game/rooms/common/TapButton.h"
#include "game/rooms/garden/Digging.h"
#include "game/rooms/garden/GardenDrag.h"
#include "game/rooms/garden/GardenObjects.h"
#include "game/rooms/garden/LawnMoverDrag.h"
#include "game/shell/GameManager.h"
#include "runtime/core/Log.h"
#include "runtime/physics/Collider.h"
#include "runtime/render/Animator.h"

namespace game {

using namespace tt;
using namespace garden;

namespace {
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
constexpr int kFastRowsFrom = 5;  // the rows below the fountain

void moveDown(GameObject& object) {
    tweens::move(object, {object.position().x, -10, 0}, 1).ease(Ease::InOutElastic).delay(0.3f);
}

Animator* animatorOf(GameObject* object) { return object ? object->get<Animator>() : nullptr; }

void setAnimatorEnabled(GameObject* object, bool on) {
    if (Animator* anim = animatorOf(object)) anim->setEnabled(on);
}

// Spins about its own Z axis for good, each turn going on from where the last ended.
Tween spin(GameObject& object, float seconds) {
    return tweens::rotateBy(object, {0, 0, -1080}, seconds).loops(-1, LoopType::Incremental);
}

void diggerDraggable(GameObject& digger, Vec3 boxCentre) {
    makeDraggable<GardenDrag>(digger);
    if (auto* box = digger.get<BoxCollider>()) box->center = boxCentre;
}

void seedBagDraggable(GameObject& bag) {
    makeDraggable<GardenDrag>(bag);
    if (!bag.get<ScaleBtnEffect>()) bag.add<ScaleBtnEffect>();
}

GameObject* element(const std::vector<GameObject*>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[index] : nullptr;
}
}  // namespace

GardenScene::GardenScene()
    : RoomController({.grandmotherLine = "Ugh! Garden is looking so messy. I have to clean it by myself.",
                      .girlLine = "My dear grandmother, you should take rest. Let me clean this for you.",
                      .grandmotherInterval = 0.05f,
                      .girlInterval = 0.05f,
                      .slideOutX = 15}) {}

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
    handle("ReposShovel", [this] { ReposShovel(); });
    handle("TapWaterCan", [this] { TapWaterCan(); });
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
    GameObject* bin = named("dustbin");
    if (!bin) return;
    tweens::move(*bin, kDustbinPlace, 1).ease(Ease::OutBack).onComplete([this] {
        for (GameObject* ring : indicators) {
            if (!ring) continue;
            fadeTo(ring, 1, 0.7f);
            spin(*ring, 10);
        }
        for (GameObject* item : waste)
            if (item) makeDraggable<GardenDrag>(*item);
    });
}

// Task 2 begins when the last waste item is in the bin: the bin leaves, the cement dish and the shovel come.
void GardenScene::pollDustbin() {
    GameObject* bin = named("dustbin");
    if (DustbinCheck || !bin || bin->childCount() != kDustbinFull) return;
    DustbinCheck = true;
    tweens::move(*bin, kDustbinGone, 1).ease(Ease::InOutBack).delay(0.7f).onComplete([this] {
        feedback::randomPraise(4);
        GameObject* dish = named("cementdish");
        if (!dish) return;
        tweens::move(*dish, kCementDishReady, 1).ease(Ease::OutSine).onComplete([this] { bringShovel(); });
    });
}

void GardenScene::bringShovel() {
    GameObject* shovel = named("shovel");
    if (!shovel) return;
    tweens::move(*shovel, kShovelReady, 1).ease(Ease::OutElastic).onComplete([shovel] {
        makeDraggable<GardenDrag>(*shovel);
        sparkleAndVoice("random", 4);
    });
}

// The empty shovel hops into the dish and scoops; its animation calls the relay at the end.
void GardenScene::FillCementOnShovel(GameObject& shovel) {
    GameObject* tool = &shovel;
    tweens::localJump(shovel, kShovelInDish, 2, 1, 0.5f).delay(0.2f).ease(Ease::Linear).onComplete([tool] {
        setAnimatorEnabled(tool, true);
        randomSparkle();
        feedback::play(numbered("v", randomFromOneTo(4)));
    });
}

void GardenScene::ReposShovel() {
    GameObject* shovel = named("shovel");
    if (!shovel) return;
    setAnimatorEnabled(shovel, false);
    tweens::move(*shovel, kShovelReady, 0.7f).ease(Ease::OutElastic).delay(0.2f).onComplete([shovel] {
        makeDraggable<GardenDrag>(*shovel);
        shovel->remove<ShovelRepos>();
    });
}

// The crack is filled: dish and shovel leave, the file drops in.
void GardenScene::CementDishOut() {
    if (GameObject* dish = named("cementdish")) moveDown(*dish);
    sparkleAndVoice("v", 3);
    GameObject* shovel = named("shovel");
    if (!shovel) return;
    tweens::move(*shovel, {shovel->position().x, -10, 0}, 1).ease(Ease::InOutElastic).delay(0.3f).onComplete([] {
        GameObject* filer = named("filer");
        if (!filer) return;
        tweens::move(*filer, kFilerReady, 1).ease(Ease::OutBounce).onComplete([filer] {
            makeDraggable<GardenDrag>(*filer);
            sparkleAndVoice("random", 3);
        });
    });
}

// The crack is filed away: the file leaves, the duster comes.
void GardenScene::FIlerOut() {
    GameObject* filer = named("filer");
    if (!filer) return;
    tweens::move(*filer, {filer->position().x, -10, 0}, 1).ease(Ease::InOutElastic).delay(0.3f).onComplete([] {
        GameObject* duster = named("duster");
        if (!duster) return;
        tweens::localMove(*duster, kDusterReady, 1).ease(Ease::InOutElastic).onComplete([duster] {
            makeDraggable<GardenDrag>(*duster);
            sparkleAndVoice("v", 3);
        });
    });
}

// The fountain is clean: the duster leaves and the first mower drives in.
void GardenScene::DusterOut() {
    GameObject* duster = named("duster");
    if (!duster) return;
    tweens::move(*duster, {duster->position().x, -10, 0}, 1).ease(Ease::InOutElastic).delay(0.3f).onComplete([this] {
        sparkleAndVoice("v", 3);
        mowerDrivesIn();
    });
}

void GardenScene::mowerDrivesIn() {
    GameObject* mower = named(numbered("grass trimmer", GameManager::Instance().MoverCount));
    if (!mower) return;
    std::vector<Tween> wheels;
    for (const char* tire : {"tire1", "tire2"})
        if (GameObject* wheel = named(tire)) wheels.push_back(spin(*wheel, 1).ease(Ease::Linear));
    tweens::move(*mower, kFirstMowerReady, 1).ease(Ease::Linear).onComplete([wheels]() mutable {
        for (Tween& wheel : wheels) wheel.kill();
    });
}

// A row is mowed: its mower drives off to the right and the next one appears, or the digging begins.
void GardenScene::nextTrimmerPos() {
    GameObject* mower = named(numbered("grass trimmer", GameManager::Instance().MoverCount));
    if (!mower) return;
    tweens::move(*mower, {kMowerGoneX, mower->position().y, 0}, 1).ease(Ease::Linear).onComplete([this] {
        GameManager& gm = GameManager::Instance();
        gm.MoverCount += 1;
        if (gm.MoverCount > kRows) {
            Log::info("end of grass cutting");
            RePosDigger();
            feedback::playEffect("task");
            feedback::play(numbered("v", randomFromOneTo(3)));
            setOrder(named("fountain (1)"), 9);
            return;
        }
        if (gm.MoverCount == kFastRowsFrom) setOrder(named("fountain (1)"), 12);
        if (GameObject* next = element(grassTrimmers, gm.MoverCount - 2)) next->setActive(true);
    });
}

// The next hole, or after the fifth the seed bag.
void GardenScene::RePosDigger() {
    GameManager& gm = GameManager::Instance();
    gm.DigCounter += 1;
    GameObject* digger = named("digger");
    if (!digger) return;
    if (gm.DigCounter <= kHoles) {
        tweens::localMove(*digger, kDiggerBesideHole, 0.7f).ease(Ease::Linear).onComplete([digger] {
            diggerDraggable(*digger, kDiggerBoxForDigging);
        });
        return;
    }
    Log::info("seed bag comes");
    sparkleAndVoice("v", 3);
    tweens::localMove(*digger, kDiggerAway, 0.7f).ease(Ease::OutBack).onComplete([this, digger] { seedBagComes(*digger); });
}

void GardenScene::seedBagComes(GameObject& digger) {
    GameObject* bag = named("seedbag");
    if (!bag) return;
    GameObject* tool = &digger;
    tweens::localMove(*bag, kSeedBagReady, 0.7f).ease(Ease::OutBack).onComplete([this, tool, bag] {
        tool->setParent(&gameObject());
        seedBagDraggable(*bag);
        GameManager::Instance().DigCounter = 0;
    });
}

// A seed has landed; only the first landing of a bag counts.
void GardenScene::nextSeedPalce() {
    if (!dragOnBag) return;
    dragOnBag = false;
    GameManager& gm = GameManager::Instance();
    GameObject* bag = named("seedbag");
    if (!bag) return;
    if (gm.SeedBags < kHoles) {
        gm.SeedBags += 1;
        bag->setLocalPosition(kSeedBagReady);
        auto* sprite = bag->get<Sprite>();
        if (!sprite) return;
        tweens::fade(*sprite, 1, 0.1f).onComplete([this, bag] {
            dragOnBag = true;
            seedBagDraggable(*bag);
        });
        return;
    }
    bag->remove<GardenDrag>();
    bag->remove<ScaleBtnEffect>();
    bag->setLocalPosition(kSeedBagAway);
    sparkleAndVoice("v", 3);
    Log::info("seeding completed, filling with mud");
    gm.DiggerDualityCheck = false;
    gm.DigCounter += 1;
    GameObject* digger = named("digger");
    if (!digger) return;
    tweens::localMove(*digger, kDiggerForCovering, 0.7f).ease(Ease::Linear).onComplete([digger] {
        diggerDraggable(*digger, kDiggerBoxForDigging);
    });
}

// A hole is covered: the next heap, or after the fifth the watering can.
void GardenScene::nextHoleFill() {
    GameManager& gm = GameManager::Instance();
    gm.DigCounter += 1;
    Log::info(std::to_string(gm.DigCounter));
    GameObject* digger = named("digger");
    if (!digger) return;
    if (gm.DigCounter <= kHoles) {
        tweens::localMove(*digger, kDiggerBesideHeap, 0.7f).ease(Ease::Linear).onComplete([digger] {
            diggerDraggable(*digger, kDiggerBoxForCovering);
            feedback::stop("sanddig");
        });
        return;
    }
    Log::info("mudding completed, watering plants here");
    feedback::stop("sanddig");
    sparkleAndVoice("v", 3);
    tweens::localMove(*digger, kDiggerAway, 0.7f).ease(Ease::OutBack).onComplete([this] { canComes(); });
}

void GardenScene::canComes() {
    GameObject* can = named("wateringbucket");
    if (!can) return;
    tweens::localMove(*can, kCanReady, 0.7f).ease(Ease::OutBounce).onComplete([can] { makeDraggable<GardenDrag>(*can); });
}

void GardenScene::RePosWaterCan(GameObject& can) { setTappable(&can, true); }

// One tap waters one plant; the can is off until it has moved over the next one.
void GardenScene::TapWaterCan() {
    GameObject* can = named("wateringbucket");
    if (!can) return;
    setTappable(can, false);
    playEffectOf(can->child(0));
    tweens::rotateBy(*can, {1, 1, -40}, 0.5f);
    GameObject* plant = element(Plants, PlantGrowthCounter - 1);
    if (!plant) return;
    bool lastPlant = PlantGrowthCounter >= kPlants;
    tweens::scale(*plant, {1, 1, 1}, 1).ease(Ease::Linear).delay(0.6f).onComplete([this, can, lastPlant] {
        canWatered(can, lastPlant);
    });
}

void GardenScene::canWatered(GameObject* can, bool lastPlant) {
    stopEffectOf(can->child(0));
    tweens::rotate(*can, {1, 1, 0}, 0.5f);
    sparkleAndVoice("v", 3);
    if (!lastPlant) {
        GameObject* marker = named(numbered("pos", PlantGrowthCounter));
        if (!marker) return;
        tweens::move(*can, marker->position(), 0.7f).ease(Ease::Linear).onComplete([this, can] {
            PlantGrowthCounter += 1;
            setTappable(can, true);
        });
        return;
    }
    Log::info("plantation completed..., show next button here");
    sparkleAndVoice("v", 3);
    tweens::localMove(*can, kCanGone, 0.7f).ease(Ease::InOutElastic).onComplete([this] {
        feedback::milestone();
        roomClose();
    });
}

void GardenScene::roomCloseExtras() { GameManager::Instance().GrassCount = 1; }

}  // namespace game
