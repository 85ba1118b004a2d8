#include "game/rooms/bedroom/BedroomDrag.h"

#include "game/rooms/bedroom/BedroomObjects.h"
#include "game/rooms/bedroom/BedroomScene.h"
#include "game/rooms/common/CueEffects.h"
#include "game/rooms/common/Feedback.h"
#include "game/shell/GameManager.h"
#include "runtime/audio/AudioSource.h"
#include "runtime/render/Animator.h"
#include "runtime/tween/Tween.h"

namespace game {

using namespace tt;
using namespace bedroom;

namespace {
constexpr float kItemTolerance = 0.3f;
constexpr float kLegTolerance = 0.4f;
constexpr float kRubStep = 0.05f;
constexpr float kCementStep = 0.009f;
constexpr float kShovelCementStep = 0.007f;
const Vec3 kHammerOnLeg{-1.67f, -0.62f, 0};

// Edges included, on all three axes: a target off depth 0 is never reached by a tool dragged at depth 0.
bool spriteContains(const GameObject* target, Vec3 p) {
    const Sprite* sprite = target ? target->get<Sprite>() : nullptr;
    if (!sprite) return false;
    Bounds b = sprite->worldBounds();
    return p.x >= b.min.x && p.x <= b.max.x && p.y >= b.min.y && p.y <= b.max.y && p.z >= b.min.z && p.z <= b.max.z;
}

bool withinOf(Vec3 item, Vec3 slot, float tolerance) {
    return slot.x - tolerance < item.x && item.x < slot.x + tolerance && slot.y - tolerance < item.y &&
           item.y < slot.y + tolerance;
}

int counter() { return GameManager::Instance().fridgeDirtCout; }
GameObject* currentStain() { return named(numbered("dirt", counter())); }
GameObject* currentWeb() { return named(numbered("web", counter())); }

// The current target's arrow, bobbing, shown or hidden.
void targetArrow(GameObject* target, float alpha) {
    GameObject* arrow = childOf(target, 0);
    if (!arrow) return;
    if (auto* bob = arrow->get<DownArrowEffect>()) bob->setEnabled(true);
    setAlpha(arrow, alpha);
}

void dustbinLid(bool open) {
    GameObject* bin = named("dustbin");
    auto* lid = bin ? bin->get<Animator>() : nullptr;
    if (!lid) return;
    lid->setEnabled(open);
    lid->rebind();
    lid->play(open ? "DustbinAnim" : "DustbinClose");
}

void setLayer(GameObject& object, const std::string& layer) {
    if (auto* sprite = object.get<Sprite>()) sprite->sortingLayer = layer;
}

void wakeItem(GameObject* item) {
    if (!item) return;
    if (auto* drag = item->get<DragFrame>()) drag->setEnabled(true);
    if (auto* box = item->get<BoxCollider>()) box->setEnabled(true);
    if (auto* pulse = item->get<ScaleBtnEffect>()) pulse->setEnabled(true);
}
}  // namespace

BedroomDrag::BedroomDrag() : DragFrame({.controllerName = "BedroomScene", .pressVoices = 7}) {}

BedroomScene* BedroomDrag::room() const { return controllerOf<BedroomScene>(*this); }

bool BedroomDrag::inArea(float left, float right, float bottom, float top) const {
    Vec3 p = gameObject().position();
    return left < p.x && p.x < right && bottom < p.y && p.y < top;
}

bool BedroomDrag::shovelIsEmpty() const {
    BedroomScene* controller = room();
    return controller && controller->ShovelCheck;
}

void BedroomDrag::itemPress() {
    GameObject& item = gameObject();
    if (item.tag == "Waste") {
        dustbinLid(true);
        setOrder(&item, 31);
    }
    if (isName("spunch")) {
        targetArrow(currentStain(), 1);
        setOrder(&item, 50);
    }
    if (isName("duster")) {
        targetArrow(currentWeb(), 1);
        setOrder(&item, 50);
    }
    if (item.tag == "BedroomItems") {
        setAlpha(item.name + "a", 0.5f);
        setLayer(item, "bowlLayer");
    }
    if (isName("shovel")) {
        fadeTo(named(shovelIsEmpty() ? "indicator" : "indicator2"), 1, 0.5f);
        setOrder(&item, 25);
        setOrder(item.child(0), 26);
    }
    if (isName("paintroller")) {
        fadeTo(named("indicator2"), 1, 0.5f);
        setOrder(&item, 25);
    }
    if (isName("chairleg2")) {
        fadeTo(named(item.name + "a"), 1, 0.3f);
        setOrder(&item, 50);
    }
    if (isName("hammer")) setAlpha("indicator5", 1);
}

void BedroomDrag::itemDrag(bool counts) {
    GameObject& item = gameObject();
    if (isName("spunch")) stainRubbing(counts);
    if (isName("duster")) webDusting(counts);
    if (item.tag == "BedroomItems") Place_Bedroom_Items(item.name, item.name + "a");
    if (isName("shovel")) {
        if (shovelIsEmpty())
            dishCheck();
        else
            cementSpreading(counts);
    }
    if (isName("paintroller")) painting(counts);
    if (isName("chairleg2")) fix_chair(item.name, item.name + "a");
    if (isName("hammer")) hammerCheck();
}

void BedroomDrag::itemRelease() {
    GameObject& item = gameObject();
    if (item.tag == "Waste") dustbinLid(false);
    if (isName("spunch")) {
        targetArrow(currentStain(), 0);
        stopIfPlaying("rubbing");
    }
    if (isName("duster")) {
        targetArrow(currentWeb(), 0);
        stopEffectOf(item.child(0));
    }
    if (item.tag == "BedroomItems") {
        setAlpha(item.name + "a", 0);
        setLayer(item, "Default");
    }
    if (isName("shovel")) {
        fadeTo(named(shovelIsEmpty() ? "indicator" : "indicator2"), 1, 0.5f);
        stopEffectOf(named("cementpar"));
    }
    if (isName("paintroller")) fadeTo(named("indicator2"), 0, 0.5f);
    if (isName("chairleg2")) fadeTo(named(item.name + "a"), 0, 0.3f);
    if (isName("hammer")) setAlpha("indicator5", 0);
}

void BedroomDrag::stainRubbing(bool counts) {
    if (!counts || !inArea(-5.52f, 6.05f, -4.1f, 2.33f)) return;
    GameObject* stain = currentStain();
    if (!spriteContains(stain, gameObject().position())) {
        stopIfPlaying("rubbing");
        return;
    }
    playIfSilent("rubbing");
    if (alphaOf(stain) > 0) {
        addAlpha(stain, -kRubStep);
        return;
    }
    setAlpha(stain->child(0), 0);
    if (BedroomScene* controller = room()) controller->removeStains(gameObject());
}

void BedroomDrag::webDusting(bool counts) {
    GameObject& duster = gameObject();
    if (!counts || !inArea(-5.52f, 5.07f, -4.1f, 2.33f)) {
        stopIfPlaying("cleaning");
        return;
    }
    playIfSilent("cleaning");
    playEffectOf(duster.child(0));
    GameObject* web = currentWeb();
    if (!spriteContains(web, duster.position())) {
        stopIfPlaying("cleaning");
        stopEffectOf(duster.child(0));
        return;
    }
    if (alphaOf(web) > 0) {
        addAlpha(web, -kRubStep);
        return;
    }
    setAlpha(web->child(0), 0);
    GameObject* poof = web->child(1);
    playEffectOf(poof);
    if (poof)
        if (auto* sound = poof->get<AudioSource>()) sound->play();
    playEffectOf(web->child(2));
    if (BedroomScene* controller = room()) controller->removeWeb(duster);
}

// The empty shovel is taken as soon as it lies over the dish, moving or not.
void BedroomDrag::dishCheck() {
    if (!inArea(-4.12f, -2.25f, -3.57f, -2.4f)) return;
    GameObject& shovel = gameObject();
    BedroomScene* controller = room();
    retire(shovel);
    setOrder(&shovel, 11);
    setOrder(shovel.child(0), 12);
    if (GameObject* dish = named("cementdish"))
        if (auto* anim = dish->get<Animator>()) anim->setEnabled(false);
    if (controller) controller->ShovelCheck = false;
    fadeTo(named("indicator"), 0, 0.5f);
    if (controller) controller->FillCementOnShovel(shovel);
}

void BedroomDrag::cementSpreading(bool counts) {
    GameObject* cementpar = named("cementpar");
    if (!counts || !inArea(2.28f, 4.18f, 0.67f, 2.57f)) {
        stopEffectOf(cementpar);
        return;
    }
    GameObject& shovel = gameObject();
    setOrder(&shovel, 11);
    setOrder(shovel.child(0), 12);
    playEffectOf(cementpar);  // a stream that is already emitting goes on
    GameObject* layer = named("cement layer");
    if (alphaOf(layer) < 1) {
        addAlpha(layer, kCementStep);
        addAlpha(shovel.child(0), -kShovelCementStep);
        return;
    }
    BedroomScene* controller = room();
    retire(shovel);
    fadeTo(named("indicator2"), 0, 0.5f);
    stopEffectOf(cementpar);
    if (controller) controller->CementDishOut();
}

void BedroomDrag::painting(bool counts) {
    if (!counts || !inArea(2.28f, 4.18f, 0.67f, 2.57f)) return;
    playIfSilent("painting");
    GameObject& roller = gameObject();
    GameObject* crack = named("crack on wall");
    if (!spriteContains(crack, roller.position())) {
        stopIfPlaying("painting");
        return;
    }
    if (alphaOf(crack) > 0) {
        addAlpha(crack, -kRubStep);
        addAlpha(named("cement layer"), -kRubStep);
        return;
    }
    BedroomScene* controller = room();
    setAlpha("indicator2", 0);
    retire(roller);
    stopIfPlaying("painting");
    if (controller) controller->paintRollerOut(roller);
}

// The hammer is taken as soon as it lies over the leg.
void BedroomDrag::hammerCheck() {
    if (!inArea(-1.94f, -0.82f, -1.12f, 0.23f)) return;
    GameObject& hammer = gameObject();
    BedroomScene* controller = room();
    retire(hammer);
    setAlpha("indicator5", 0);
    hammer.setPosition(kHammerOnLeg);
    feedback::play("hammering");
    if (controller) controller->fixLeg(hammer);
}

// A bedroom item is placed the moment it comes within reach of its slot, without waiting for the release.
void BedroomDrag::Place_Bedroom_Items(const std::string& firstObj, const std::string& secObj) {
    GameObject* item = named(firstObj);
    GameObject* slot = named(secObj);
    if (!item || !slot || !withinOf(item->position(), slot->position(), kItemTolerance)) return;
    retire(*item, true);
    fadeTo(item, 0, 0.7f);
    fadeTo(slot, 1, 0.7f);
    slot->setParent(named("_BedroomItems"));
    tweens::jump(*slot, slot->position(), 1, 1, 0.5f).ease(Ease::Linear).delay(0.2f).onComplete([] {
        feedback::placing(true);
    });
    if (firstObj == "item1") wakeItem(named("item2"));
}

void BedroomDrag::fix_chair(const std::string& firstObj, const std::string& secObj) {
    GameObject* leg = named(firstObj);
    GameObject* slot = named(secObj);
    if (!leg || !slot || !withinOf(leg->position(), slot->position(), kLegTolerance)) return;
    BedroomScene* controller = room();
    retire(*leg);
    fadeTo(leg, 0, 0.7f);
    fadeTo(slot, 1, 0.7f);
    tweens::scale(*slot, {1, 1, 1}, 0.5f).ease(Ease::OutSine);
    if (controller) controller->showHammer();
    feedback::play("place");
    feedback::playEffect("task");
}

}  // namespace game
