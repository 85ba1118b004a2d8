#include "game/rooms/bathroom/BathroomDrag.h"

#include "game/rooms/bathroom/BathroomObjects.h"
#include "game/rooms/bathroom/BathroomScene.h"
#include "game/rooms/common/CueEffects.h"
#include "game/rooms/common/Feedback.h"
#include "game/shell/GameManager.h"
#include "runtime/render/ParticleEffect.h"
#include "runtime/tween/Tween.h"

namespace game {

using namespace tt;
using namespace bathroom;

namespace {
constexpr float kShelfTolerance = 0.3f;
constexpr float kTapTolerance = 0.4f;
constexpr float kStep = 0.05f;
// Twenty steps of 0.05 do not add up to exactly 1 in floats; this much counts as there.
constexpr float kAlphaSlack = 1e-4f;

struct Area {
    float left, right, bottom, top;
};
constexpr Area kBasinArea{-0.28f, 4.67f, -2.02f, 2.42f};
constexpr Area kDirtArea{-6.1f, 5.23f, -4.34f, 1.21f};

int counter() { return GameManager::Instance().fridgeDirtCout; }
GameObject* currentStain() { return named(numbered("waste", counter())); }
GameObject* currentSpot() { return named(numbered("dirt", counter())); }
std::string currentArrow() { return numbered("arrow_", counter()); }

void setOrder(GameObject& object, int order) {
    if (auto* sprite = object.get<Sprite>()) sprite->sortingOrder = order;
}

void stopIfPlaying(const std::string& sound) {
    if (feedback::isPlaying(sound)) feedback::stop(sound);
}

void playIfSilent(const std::string& sound) {
    if (!feedback::isPlaying(sound)) feedback::play(sound);
}

void fadeTo(GameObject* object, float alpha, float seconds) {
    if (auto* sprite = object ? object->get<Sprite>() : nullptr) tweens::fade(*sprite, alpha, seconds);
}

// The stain's arrow bobs and shows.
void showArrowOf(GameObject* stain) {
    GameObject* arrow = childOf(stain, 0);
    if (!arrow) return;
    if (auto* bob = arrow->get<DownArrowEffect>()) bob->setEnabled(true);
    setAlpha(arrow, 1);
}

bool within(Vec3 p, Vec3 target, float tolerance) {
    return target.x - tolerance < p.x && p.x < target.x + tolerance && target.y - tolerance < p.y &&
           p.y < target.y + tolerance;
}
}  // namespace

BathroomDrag::BathroomDrag() : DragFrame({.controllerName = "BathroomScene", .pressVoices = 7, .voiceBeforeOffset = true}) {}

BathroomScene* BathroomDrag::room() const { return controllerOf<BathroomScene>(*this); }

bool BathroomDrag::inArea(float left, float right, float bottom, float top) const {
    Vec3 p = gameObject().position();
    return left < p.x && p.x < right && bottom < p.y && p.y < top;
}

void BathroomDrag::itemPress() {
    GameObject& item = gameObject();
    if (hasTag("ShelfItems")) setAlpha(item.name + "a", 0.5f);
    if (isName("duster")) showArrowOf(currentStain());
    if (isName("handduster")) setAlpha(currentArrow(), 1);
    if (isName("glugun")) setAlpha("arrowOnBasin", 1);
    if (hasTag("SinkTap")) {
        setAlpha(item.name + "a", 0.5f);
        setOrder(item, 50);
    }
    if (isName("mobwash")) {
        if (GameObject* tub = named("tub")) tweens::moveX(*tub, 10, 0.7f).ease(Ease::InOutElastic);
        setOrder(item, 50);
        pausePulse(item);
        setAlpha(currentArrow(), 1);
    }
}

void BathroomDrag::itemDrag(bool counts) {
    GameObject& item = gameObject();
    if (isName("duster") && counts && inArea(kBasinArea.left, kBasinArea.right, kBasinArea.bottom, kBasinArea.top))
        rubStain();
    if (isName("glugun") && counts && inArea(kBasinArea.left, kBasinArea.right, kBasinArea.bottom, kBasinArea.top))
        fillCrack();
    if (hasTag("ShelfItems")) Place_items(item.name, item.name + "a");
    if (hasTag("SinkTap")) Fix_Tap_Parts(item.name, item.name + "a");
    if ((isName("mobwash") || isName("handduster")) && counts &&
        inArea(kDirtArea.left, kDirtArea.right, kDirtArea.bottom, kDirtArea.top))
        rubDirt();
}

void BathroomDrag::rubStain() {
    GameObject* stain = currentStain();
    if (!spriteContains(stain, gameObject().position())) {
        stopIfPlaying("rubbing");
        return;
    }
    playIfSilent("rubbing");
    if (alphaOf(stain) > kAlphaSlack) {
        setAlpha(stain, alphaOf(stain) - kStep);
        return;
    }
    setAlpha(stain->child(0), 0);
    if (BathroomScene* controller = room()) controller->removeStains(gameObject());
}

void BathroomDrag::fillCrack() {
    GameObject* fill = named("crackfill");
    if (!spriteContains(fill, gameObject().position())) return;
    if (alphaOf(fill) < 1 - kAlphaSlack) {
        setAlpha(fill, alphaOf(fill) + kStep);
        return;
    }
    GameObject& glueGun = gameObject();
    BathroomScene* controller = room();
    setAlpha("arrowOnBasin", 0);
    retire(glueGun);
    if (controller) controller->crackFilled(glueGun);
}

void BathroomDrag::rubDirt() {
    GameObject* spot = currentSpot();
    if (!spriteContains(spot, gameObject().position())) {
        stopIfPlaying("rubbing");
        return;
    }
    playIfSilent("rubbing");
    if (alphaOf(spot) > kAlphaSlack) {
        setAlpha(spot, alphaOf(spot) - kStep);
        return;
    }
    setAlpha(currentArrow(), 0);
    BathroomScene* controller = room();
    if (!controller) return;
    if (counter() >= 3) {
        controller->showDusterRemover(gameObject());
        // The next spot sparkles to draw the eye.
        GameObject* sparkle = counter() >= 3 && counter() <= 5 ? childOf(currentSpot(), 0) : nullptr;
        if (auto* effect = sparkle ? sparkle->get<ParticleEffect>() : nullptr) effect->play();
        return;
    }
    controller->removeDirt(gameObject());
}

// A shelf item is placed the moment it comes within reach of its slot, without waiting for the release.
void BathroomDrag::Place_items(const std::string& firstObj, const std::string& secObj) {
    GameObject* item = named(firstObj);
    GameObject* slot = named(secObj);
    if (!item || !slot || !within(item->position(), slot->position(), kShelfTolerance)) return;
    retire(*item, true);
    fadeTo(item, 0, 0.7f);
    fadeTo(slot, 1, 0.7f);
    slot->setParent(named("allItems"));
    tweens::jump(*slot, slot->position(), 1, 1, 0.5f).ease(Ease::Linear).delay(0.2f).onComplete([] {
        feedback::placing(true);
    });
}

void BathroomDrag::Fix_Tap_Parts(const std::string& firstObj, const std::string& secObj) {
    GameObject* part = named(firstObj);
    GameObject* slot = named(secObj);
    if (!part || !slot || !within(part->position(), slot->position(), kTapTolerance)) return;
    retire(*part);
    fadeTo(part, 0, 0.7f);
    fadeTo(slot, 1, 0.7f);
    tweens::scale(*slot, {0.5f, 0.5f, 1}, 0.7f).ease(Ease::OutSine).onComplete([] {
        feedback::play("place");
        feedback::playEffect("task");
    });
    slot->setParent(named("allTapParts"));
}

void BathroomDrag::itemRelease() {
    GameObject& item = gameObject();
    if (hasTag("ShelfItems")) setAlpha(item.name + "a", 0);
    if (isName("duster")) {
        showArrowOf(currentStain());
        stopIfPlaying("rubbing");
    }
    if (isName("handduster")) {
        setAlpha(currentArrow(), 0);
        stopIfPlaying("rubbing");
    }
    if (isName("glugun")) setAlpha("arrowOnBasin", 0);
    if (hasTag("SinkTap")) setAlpha(item.name + "a", 0);
    if (isName("mobwash")) {
        resumePulse(item);
        setAlpha(currentArrow(), 0);
        stopIfPlaying("rubbing");
    }
}

}  // namespace game
