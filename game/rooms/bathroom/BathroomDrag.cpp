/*
 * Runs the hands-on part of each bathroom task. One behaviour sits on every draggable object and
 * picks its work by the object's name or tag. Press and release show and hide the cues, while
 * dragging either places a part on its slot or shifts a target's alpha step by step. Progress goes
 * back to BathroomScene in two ways: finished stains, spots and the crack are handed over by a
 * direct call, whereas placed parts are only reparented and found by the scene's polling. Which
 * stain or spot is current comes from a counter in GameManager that the scene advances, so the
 * scene must set it before a tool is used.
 */
#include "game/rooms/bathroom/BathroomDrag.h"

#include "game/rooms/bathroom/BathroomScene.h"
#include "game/rooms/common/CueEffects.h"
#include "game/rooms/common/Feedback.h"
#include "game/rooms/common/RoomHelpers.h"
#include "game/rooms/common/Targets.h"
#include "game/shell/GameManager.h"
#include "runtime/audio/SoundNames.h"
#include "runtime/tween/Tween.h"

namespace game {

using namespace tt;

namespace {
const Object duster{BathroomDrag::names, "duster"};
const Object handduster{BathroomDrag::names, "handduster"};
const Object glugun{BathroomDrag::names, "glugun"};
const Object mobwash{BathroomDrag::names, "mobwash"};
const Object toiletcleaner{BathroomDrag::names, "toiletcleaner"};
const Object sprayMist{BathroomDrag::names, "toiletcleaner/mist"};
const Object tub{BathroomDrag::names, "tub"};
const Object crackfill{BathroomDrag::names, "crackfill"};
const Object arrowOnBasin{BathroomDrag::names, "arrowOnBasin"};
const Object allItems{BathroomDrag::names, "allItems"};
const Object allTapParts{BathroomDrag::names, "allTapParts"};
const ObjectSeries stains{BathroomDrag::names, "waste", 1, 3};
const ObjectSeries dirts{BathroomDrag::names, "dirt", 1, 5};
const ObjectSeries dirtArrows{BathroomDrag::names, "arrow_", 1, 5};
const Tag shelfItems{BathroomDrag::names, "ShelfItems"};
const Tag sinkTap{BathroomDrag::names, "SinkTap"};
const Sound rubbing{BathroomDrag::names, "rubbing"};
const Sound glue{BathroomDrag::names, "glue"};

// Alpha change per counted drag. From alpha 1, twenty counted drags bring a target to about 0, and
// the twenty-first finds it there and finishes it.
constexpr float kStep = 0.05f;
// These limits must agree with BathroomScene's own: its kStains is also 3, its kFloorSpots of 2
// ends just before the first dusted spot, and its kLastSpot is also 5.
constexpr int kStainCount = 3;
constexpr int kFirstDustedSpot = 3;
constexpr int kLastSpot = 5;
// Twenty steps of 0.05 do not add up to exactly 1 in floats; this much counts as there.
constexpr float kAlphaSlack = 1e-4f;

// Stains and spots share this number. After the third stain it stands at 4, which would already
// name a spot, until the scene sets it back to 1 for the mop.
int counter() { return GameManager::Instance().fridgeDirtCout; }
// The counter runs past the last stain and spot; there is nothing current then.
GameObject* currentStain() { return counter() <= kStainCount ? named(stains(counter())) : nullptr; }
GameObject* currentSpot() { return counter() <= kLastSpot ? named(dirts(counter())) : nullptr; }
GameObject* currentArrow() { return counter() <= kLastSpot ? named(dirtArrows(counter())) : nullptr; }

// A shelf item's or tap part's slot: its name with "a" added, made from the item at run time.
ObjectName slotOf(const GameObject& item) { return ObjectName(BathroomDrag::names, item.name + "a"); }

// The stain's arrow bobs and shows.
void showArrowOf(GameObject* stain) {
    GameObject* arrow = childOf(stain, 0);
    if (!arrow) return;
    if (auto* bob = arrow->get<DownArrowEffect>()) bob->setEnabled(true);
    setAlpha(arrow, 1);
}
}  // namespace

BathroomDrag::BathroomDrag() : DragFrame({.controllerName = "BathroomScene", .pressVoices = 7, .voiceBeforeOffset = true}) {}

BathroomScene* BathroomDrag::room() const { return controllerOf<BathroomScene>(*this); }

void BathroomDrag::itemPress() {
    GameObject& item = gameObject();
    if (shelfItems.on(item)) setAlpha(slotOf(item), 0.5f);
    if (isName(duster)) showArrowOf(currentStain());
    if (isName(handduster)) setAlpha(currentArrow(), 1);
    if (isName(glugun)) setAlpha(arrowOnBasin, 1);
    // The reach lies a little beyond the nozzle: the mist shows it for as long as the cleaner is held.
    if (isName(toiletcleaner)) playEffect(named(sprayMist));
    if (sinkTap.on(item)) {
        setAlpha(slotOf(item), 0.5f);
        setSortingOrder(&item, 50);
    }
    if (isName(mobwash)) {
        // The target x is fixed, so later presses leave the tub where the first one sent it.
        if (GameObject* washTub = named(tub)) tweens::moveX(*washTub, 10, 0.7f).ease(Ease::InOutElastic);
        setSortingOrder(&item, 50);
        pausePulse(item);
        setAlpha(currentArrow(), 1);
    }
}

// Only the rubbing and filling depend on `counts`; the placing checks run on every call.
void BathroomDrag::itemDrag(bool counts) {
    GameObject& item = gameObject();
    if (isName(duster) && counts) rubStain(currentStain());
    if (isName(glugun) && counts) fillCrack();
    if (shelfItems.on(item)) Place_items(ObjectName(names, item.name), slotOf(item));
    if (sinkTap.on(item)) Fix_Tap_Parts(ObjectName(names, item.name), slotOf(item));
    if ((isName(mobwash) || isName(handduster)) && counts) rubDirt(currentSpot());
}

void BathroomDrag::rubStain(GameObject* stain) {
    if (!stain || !reaches(gameObject(), *stain)) return;
    workSound(rubbing);
    if (alphaOf(stain) > kAlphaSlack) {
        setAlpha(stain, alphaOf(stain) - kStep);
        return;
    }
    setAlpha(stain->child(0), 0);
    // The scene advances the counter and aims the duster at the next stain, or retires it after
    // the third. Without a controller the counter stays, and so does the current stain.
    if (BathroomScene* controller = room()) controller->removeStains(gameObject());
}

void BathroomDrag::fillCrack() {
    GameObject& glueGun = gameObject();
    GameObject* fill = named(crackfill);
    if (!fill || !reachesTarget(glueGun)) return;
    workSound(glue);
    // Works the opposite way to rubbing: the filling starts faint and gains alpha until it is
    // opaque.
    if (alphaOf(fill) < 1 - kAlphaSlack) {
        setAlpha(fill, alphaOf(fill) + kStep);
        return;
    }
    BathroomScene* controller = room();
    setAlpha(arrowOnBasin, 0);
    // The glue gun has a single target, so it is retired here; crackFilled only moves it away and
    // does not retire it.
    retire(glueGun);
    if (controller) controller->crackFilled(glueGun);
}

void BathroomDrag::rubDirt(GameObject* spot) {
    if (!spot || !reaches(gameObject(), *spot)) return;
    workSound(rubbing);
    if (alphaOf(spot) > kAlphaSlack) {
        setAlpha(spot, alphaOf(spot) - kStep);
        return;
    }
    // Must come before the scene is called, because that call advances the counter. After spot 3,
    // currentArrow() would already be arrow_4: the new arrow would be hidden and the old one left
    // showing.
    setAlpha(currentArrow(), 0);
    BathroomScene* controller = room();
    if (!controller) return;
    // The counter tells the tools apart: spots 1 and 2 are the mop's, 3 to 5 the hand duster's.
    if (counter() >= kFirstDustedSpot) {
        // From here on the counter is one higher. Finishing spot 3 makes dirt4 sparkle; finishing
        // spot 5 leaves 6, so nothing plays.
        controller->showDusterRemover(gameObject());
        // The next spot sparkles to draw the eye.
        if (counter() >= kFirstDustedSpot && counter() <= kLastSpot) playEffect(childOf(currentSpot(), 0));
        return;
    }
    controller->removeDirt(gameObject());
}

// A shelf item is placed the moment it lies over its slot, without waiting for the release.
void BathroomDrag::Place_items(const ObjectName& firstObj, const ObjectName& secObj) {
    GameObject* item = named(firstObj);
    GameObject* slot = named(secObj);
    if (!item || !slot || !reaches(*item, *slot)) return;
    retire(*item, true);
    fade(item, 0, 0.7f);
    fade(childOf(item, 0), 0, 0.7f);  // its floor shadow goes with it
    fade(slot, 1, 0.7f);
    // This is what counts the item as placed: pollShelf waits for exactly six children under
    // allItems, so nothing else may be parented there.
    slot->setParent(named(allItems));
    tweens::jump(*slot, slot->position(), 1, 1, 0.5f).ease(Ease::Linear).delay(0.2f).onComplete([slot] {
        feedback::placing(slot, true);
    });
}

void BathroomDrag::Fix_Tap_Parts(const ObjectName& firstObj, const ObjectName& secObj) {
    GameObject* part = named(firstObj);
    GameObject* slot = named(secObj);
    if (!part || !slot || !reaches(*part, *slot)) return;
    retire(*part);
    fade(part, 0, 0.7f);
    fade(slot, 1, 0.7f);
    // The dashed outline marked an empty place; a filled one needs none.
    fade(childOf(slot, 0), 0, 0.3f);
    tweens::scale(*slot, {0.5f, 0.5f, 1}, 0.7f).ease(Ease::OutSine).onComplete([slot] {
        feedback::placing(slot);
        feedback::taskSparkle(slot);
    });
    // Counts the part at once, while its tweens still run; with the third child pollTapParts moves
    // on to the next task.
    slot->setParent(named(allTapParts));
}

// Takes back the press cues, with exceptions: the stain's arrow is shown again and goes only when
// the stain is finished, and the raised sorting order and the moved tub are not reset here.
void BathroomDrag::itemRelease() {
    GameObject& item = gameObject();
    if (shelfItems.on(item)) setAlpha(slotOf(item), 0);
    if (isName(duster)) showArrowOf(currentStain());
    if (isName(handduster)) setAlpha(currentArrow(), 0);
    if (isName(glugun)) setAlpha(arrowOnBasin, 0);
    if (isName(toiletcleaner)) stopEffect(named(sprayMist));
    if (sinkTap.on(item)) setAlpha(slotOf(item), 0);
    if (isName(mobwash)) {
        resumePulse(item);
        setAlpha(currentArrow(), 0);
    }
}

}  // namespace game
