/*
 * Decides what happens while a kitchen item is pressed, dragged and let go, telling the items
 * apart by object name or tag. A press switches that item's hints and layers and a release
 * switches hints back; in between, itemDrag offers the movement to a chain of handlers until one
 * claims it. Rubbing tools change the alpha of what they touch step by step, and that alpha is
 * itself the progress. A finished tool goes to KitchenScene, which starts the next step and moves
 * the counters that pick the current stain or dish here.
 */
#include "game/rooms/kitchen/KitchenDrag.h"

#include <algorithm>

#include "game/rooms/common/Feedback.h"
#include "game/rooms/common/RoomHelpers.h"
#include "game/rooms/common/Targets.h"
#include "game/rooms/kitchen/KitchenScene.h"
#include "game/shell/GameManager.h"
#include "runtime/audio/SoundNames.h"
#include "runtime/render/Animator.h"
#include "runtime/render/ParticleEffect.h"
#include "runtime/render/Sprite.h"
#include "runtime/render/StateNames.h"
#include "runtime/tween/Tween.h"

namespace game {

using namespace tt;

namespace {
const Object dustbin{KitchenDrag::names, "dustbin"};
const Object sponge{KitchenDrag::names, "sponge"};
const Object mob{KitchenDrag::names, "mob"};
const Object spraybottle{KitchenDrag::names, "spraybottle"};
const Object knifeparent{KitchenDrag::names, "knifeparent"};
const Object oilbottle{KitchenDrag::names, "oilbottle"};
const Object ingplate{KitchenDrag::names, "ingplate"};
const Object eggBeater{KitchenDrag::names, "egg beater"};
const Object egg{KitchenDrag::names, "egg"};
const Object bowl{KitchenDrag::names, "bowl"};
const Object cookingSpoon{KitchenDrag::names, "cooking spoon"};
const Object bottle{KitchenDrag::names, "bottle"};
const Object spunch{KitchenDrag::names, "spunch"};
const Object arrowOnFloor{KitchenDrag::names, "arrowOnFloor"};
const Object indicator{KitchenDrag::names, "indicator"};
const Object arrowOnPan{KitchenDrag::names, "arrowOnPan"};
const Object arrowOnBowl{KitchenDrag::names, "arrowOnBowl"};
const Object bottleArrow{KitchenDrag::names, "bottle_arrow"};
const Object beatenMixture{KitchenDrag::names, "mixture"};
const Object egginbowl{KitchenDrag::names, "egginbowl"};
const Object cookedomlete{KitchenDrag::names, "cookedomlete"};
const Object allItems{KitchenDrag::names, "allItems"};
const ObjectSeries fridgeStains{KitchenDrag::names, "fridgedrt", 1, 10};
const ObjectSeries dishes{KitchenDrag::names, "diswash", 1, 4};
const ObjectSeries sprayedSpots{KitchenDrag::names, "spotpos", 1, 5};
const ObjectSeries dirts{KitchenDrag::names, "dirt", 1, 3};
const Tag kitchenWaste{KitchenDrag::names, "KitchenWaste"};
const Tag vegs{KitchenDrag::names, "Vegs"};
const State dustbinAnim{KitchenDrag::names, "DustbinAnim"};
const State dustbinClose{KitchenDrag::names, "DustbinClose"};
const Sound rubbing{KitchenDrag::names, "rubbing"};
const Sound scrub{KitchenDrag::names, "scrub"};
const Sound cleaning{KitchenDrag::names, "cleaning"};
const Sound eggbreak{KitchenDrag::names, "eggbreak"};

// Alpha change per counted movement, so a stain that starts at alpha 1 is gone after about ten of
// them; the floor loses 0.009 a time and takes 112 (111 * 0.009 = 0.999).
constexpr float kRubStep = 0.1f;
constexpr float kMopStep = 0.009f;

void setChildrenLayer(GameObject& object, const std::string& layer) {
    for (auto& child : object.children()) setSortingLayer(child.get(), layer);
}

// All three axes: a target that is not at depth 0 is never hit by an item dragged at depth 0.
void stopIfPlaying(const SoundName& sound) {
    if (sound.isPlaying()) sound.stop();
}

void playIfSilent(const SoundName& sound) {
    if (!sound.isPlaying()) sound.play();
}

// A fresh item's slot: its name with "a" added, made from the item at run time.
ObjectName slotOf(const GameObject& item) { return ObjectName(KitchenDrag::names, item.name + "a"); }

void addAlpha(GameObject* object, float delta) { setAlpha(object, alphaOf(object) + delta); }

// Both numbers are moved on by KitchenScene, so the same tool finds its next stain or dish without
// being told. The stain number starts at 1; the dish number is raised from 0 to 1 just before the
// sponge can be dragged.
ObjectName currentStain() { return fridgeStains(GameManager::Instance().fridgeDirtCout); }
ObjectName currentScrubDish() { return dishes(GameManager::Instance().spongeCleaning); }

// The press passes fromStart to enable the animator and rebind it, so opening begins from the
// initial pose; the release passes false and plays the closing state on the animator as it stands.
void dustbinLid(const State& state, bool fromStart) {
    GameObject* bin = named(dustbin);
    auto* lid = bin ? bin->get<Animator>() : nullptr;
    if (!lid) return;
    if (fromStart) {
        lid->setEnabled(true);
        lid->rebind();
    }
    state.playOn(*lid);
}
}  // namespace

KitchenDrag::KitchenDrag() : DragFrame({.controllerName = "KitchenScene", .pressVoices = 7}) {}

KitchenScene* KitchenDrag::room() const { return controllerOf<KitchenScene>(*this); }

bool KitchenDrag::isRinsedDish() const {
    return dishes.is(gameObject(), KitchenScene::dishUnderTapCount);
}

void KitchenDrag::itemPress() {
    GameObject& item = gameObject();
    if (kitchenWaste.on(item)) {
        dustbinLid(dustbinAnim, true);
        setSortingOrder(&item, 31);
        pausePulse(item);
    }
    if (isRinsedDish()) {
        setSortingLayer(&item, "bowlLayer");
        setChildrenLayer(item, "bowlLayer");
        setAlpha(item.child(2), 0);
    }
    if (isName(sponge)) setAlpha(childOf(named(currentScrubDish()), 2), 1);
    if (isName(mob)) setAlpha(arrowOnFloor, 1);
    if (isName(spraybottle)) setAlpha(indicator, 1);
    if (isName(knifeparent)) setSortingOrder(&item, 50);
    if (isName(oilbottle)) setAlpha(arrowOnPan, 1);
    if (isName(ingplate)) setAlpha(arrowOnBowl, 1);
    if (isName(eggBeater)) pausePulse(item);
    if (isName(egg)) {
        setSortingOrder(&item, 50);
        setAlpha(arrowOnBowl, 1);
    }
    if (isName(bowl)) {
        setChildrenLayer(item, "bowlLayer");
        setAlpha(arrowOnPan, 1);
    }
    if (isName(cookingSpoon)) {
        pausePulse(item);
        setSortingOrder(&item, 11);
    }
    if (vegs.on(item)) {
        // Half alpha previews where the item belongs: a release sets the slot back to 0, and
        // Place_items raises it to 1 when the item arrives.
        setAlpha(slotOf(item), 0.5f);
        setSortingOrder(&item, 50);
    }
    if (isName(bottle)) setAlpha(bottleArrow, 0);
}

// The egg beater and the cooking spoon slide along a line instead of following freely.
void KitchenDrag::follow() {
    DragFrame::follow();
    GameObject& item = gameObject();
    // Read after the base class has moved the item, so x still follows the drag inside the limits
    // while y and z are fixed. A beater dragged to x 0.8 stays at 0.42, y 0.9.
    Vec3 p = item.position();
    if (isName(eggBeater)) item.setPosition({std::clamp(p.x, 0.1f, 0.42f), 0.9f, 0});
    if (isName(cookingSpoon)) item.setPosition({std::clamp(p.x, 1.97f, 2.517f), 1.06f, 0});
}

void KitchenDrag::itemDrag(bool counts) {
    // The first handler that returns true ends the call, even when its tool is not at the target
    // yet. What none of them claims reaches the tag test below, which does not wait for a counted
    // movement.
    if (sprayBottleDrag() || spunchDrag(counts) || soapBottleDrag() || spongeDrag(counts) || mobDrag(counts) ||
        cookingDrag(counts))
        return;
    if (vegs.on(gameObject())) Place_items(ObjectName(KitchenDrag::names, gameObject().name), slotOf(gameObject()));
}

bool KitchenDrag::sprayBottleDrag() {
    if (!isName(spraybottle)) return false;
    if (!reachesTarget(gameObject())) return true;
    GameObject& bottle = gameObject();
    KitchenScene* controller = room();
    retire(bottle);
    setSortingOrder(&bottle, 11);
    if (GameObject* spray = bottle.child(0))
        if (auto* effect = spray->get<ParticleEffect>()) effect->sortingOrder = 12;
    setAlpha(indicator, 0);
    if (controller) controller->showSpraySplash(bottle);
    return true;
}

bool KitchenDrag::spunchDrag(bool counts) {
    if (!isName(spunch)) return false;
    GameObject* stain = named(currentStain());
    if (!counts) return true;
    if (!stain || !reaches(gameObject(), *stain)) {
        stopIfPlaying(rubbing);
        return true;
    }
    playIfSilent(rubbing);
    int current = GameManager::Instance().fridgeDirtCout;
    // While the stain's alpha is above 0 a counted movement takes off 0.1. The first counted
    // movement that finds it used up passes this block and finishes the stain, one movement after
    // the last fade.
    if (alphaOf(stain) > 0) {
        addAlpha(stain, -kRubStep);
        // The first five stains have a sprayed spot whose child fades along with them: stain 3
        // takes spot 3 with it, stain 7 fades alone. The series ends at 5, hence the limit.
        if (current <= 5) addAlpha(childOf(named(sprayedSpots(current)), 0), -kRubStep);
        return true;
    }
    setAlpha(stain->child(0), 0);
    stopIfPlaying(rubbing);
    // Comes last, since it raises fridgeDirtCout and currentStain would then name another stain.
    if (KitchenScene* controller = room()) controller->removeFridgeStains(gameObject());
    return true;
}

bool KitchenDrag::soapBottleDrag() {
    if (!isName(bottle)) return false;
    if (!reachesTarget(gameObject())) return true;
    GameObject& bottle = gameObject();
    KitchenScene* controller = room();
    retire(bottle);
    setSortingOrder(&bottle, 30);
    // The tilt takes as long as the controller's move to the first soap place, 0.7 seconds, so the
    // bottle turns on its way. KitchenScene::reposBottle turns it back to 0 at the end.
    tweens::rotateBy(bottle, {0, 0, -108}, 0.7f);
    if (controller) controller->putSoap(bottle);
    return true;
}

bool KitchenDrag::spongeDrag(bool counts) {
    if (!isName(sponge)) return false;
    GameObject* dish = named(currentScrubDish());
    if (!counts || !dish || !reaches(gameObject(), *dish)) return true;  // "scrub" goes on until the release
    playIfSilent(scrub);
    // Works the other way round from the stains: the soap in child 1 gains 0.1 per counted
    // movement up to 1, and the counted movement after that hides child 2 and moves on to the next
    // dish.
    GameObject* soap = dish->child(1);
    if (alphaOf(soap) < 1) {
        addAlpha(soap, kRubStep);
        return true;
    }
    setAlpha(dish->child(2), 0);
    stopIfPlaying(scrub);
    if (KitchenScene* controller = room()) controller->soapinLayer(gameObject());
    return true;
}

bool KitchenDrag::mobDrag(bool counts) {
    if (!isName(mob)) return false;
    GameObject& mob = gameObject();
    // The first dirt stands for all three: it alone is tested for the hit and for remaining alpha,
    // while the three fade in step. They should therefore start at the same alpha, or the others
    // are not clear when the first one is.
    GameObject* dirt = named(dirts(1));
    if (!counts || !dirt || !reaches(mob, *dirt)) return true;
    playIfSilent(cleaning);
    auto* splash = mob.child(0) ? mob.child(0)->get<ParticleEffect>() : nullptr;
    if (splash) splash->play();
    if (alphaOf(dirt) > 0) {
        for (int n = 1; n <= 3; ++n) addAlpha(named(dirts(n)), -kMopStep);
        return true;
    }
    KitchenScene* controller = room();
    retire(mob);
    setAlpha(arrowOnFloor, 0);
    stopIfPlaying(cleaning);
    if (splash) splash->stop();
    if (controller) controller->floorCleaned(mob);
    return true;
}

// The knife and the cooking tools: each is put in its pose over the target and handed on.
bool KitchenDrag::cookingDrag(bool counts) {
    GameObject& item = gameObject();
    KitchenScene* controller = room();
    if (!controller) return false;
    if (isName(knifeparent)) {
        if (!reachesTarget(item)) return true;
        retire(item);
        controller->slicing(item);
        return true;
    }
    if (isName(oilbottle)) {
        if (!reachesTarget(item)) return true;
        retire(item);
        setAlpha(arrowOnPan, 0);
        item.setLocalPosition({1.91f, 1.63f, 0});
        item.setLocalEulerAngles({0, 0, 86.93f});
        controller->pourOil();
        return true;
    }
    if (isName(ingplate)) {
        if (!reachesTarget(item)) return true;
        retire(item);
        setAlpha(arrowOnBowl, 0);
        item.setLocalPosition({-0.58f, 1.24f, 0});
        item.setLocalEulerAngles({0, 0, -44.96f});
        // The vegetables change parent to the bowl, so they go along when the bowl is later
        // dragged to the pan and tipped.
        if (GameObject* vegetables = item.child(0)) vegetables->setParent(named(bowl));
        controller->dropIngs(item);
        return true;
    }
    if (isName(eggBeater)) {
        if (!reachesTarget(item) || !counts) return true;
        GameObject* mixture = named(beatenMixture);
        if (!mixture) return true;
        // One movement does three fades at once: the mixture comes in while its own children and
        // the egg in the bowl go out. The mixture's alpha alone decides when beating is done.
        if (alphaOf(mixture) < 1) {
            addAlpha(mixture, kRubStep);
            for (auto& child : mixture->children()) addAlpha(child.get(), -kRubStep);
            addAlpha(named(egginbowl), -kRubStep);
            return true;
        }
        retire(item, true);
        controller->mixingDone(item);
        return true;
    }
    if (isName(egg)) {
        if (!reachesTarget(item)) return true;
        eggbreak.play();
        retire(item, true);
        setAlpha(arrowOnBowl, 0);
        controller->brokeEgg(item);
        return true;
    }
    if (isName(bowl)) {
        if (!reachesTarget(item)) return true;
        retire(item, true);
        item.setLocalPosition({0.64f, 1.42f, 0});
        item.setLocalEulerAngles({0, 0, -66.07f});
        setAlpha(arrowOnPan, 0);
        controller->bowlPour(item);
        return true;
    }
    if (isName(cookingSpoon)) {
        if (!reachesTarget(item) || !counts) return true;
        GameObject* omelette = named(cookedomlete);
        if (alphaOf(omelette) < 1) {
            addAlpha(omelette, kRubStep);
            return true;
        }
        retire(item, true);
        controller->OmpleteReady(item);
        return true;
    }
    return false;
}

// A fresh item is placed the moment it lies over its slot, without waiting for the release.
void KitchenDrag::Place_items(const ObjectName& firstObj, const ObjectName& secObj) {
    GameObject* item = named(firstObj);
    GameObject* slot = named(secObj);
    if (!item || !slot || !reaches(*item, *slot)) return;
    retire(*item, true);
    setAlpha(item, 0);
    setAlpha(slot, 1);
    tweens::scale(*slot, {1, 1, 1}, 0.7f).ease(Ease::OutElastic);
    // The new parent is what the controller notices: pollFreshItems compares the child count of
    // this holder, so a slot that stays outside it would keep the fridge doors from becoming
    // tappable.
    slot->setParent(named(allItems));
    feedback::placing(slot);
}

void KitchenDrag::itemRelease() {
    GameObject& item = gameObject();
    if (kitchenWaste.on(item)) {
        dustbinLid(dustbinClose, false);
        resumePulse(item);
    }
    if (isRinsedDish()) {
        setSortingLayer(&item, "Default");
        setChildrenLayer(item, "Default");
        setAlpha(item.child(2), 1);
    }
    // The drag handler stops this sound on a later movement, and after a release there is none, so
    // it has to be stopped here.
    if (isName(spunch)) stopIfPlaying(rubbing);
    if (isName(spraybottle)) setAlpha(indicator, 0);
    if (isName(sponge)) {
        setAlpha(childOf(named(currentScrubDish()), 2), 0);
        stopIfPlaying(scrub);
    }
    if (isName(mob)) {
        setAlpha(arrowOnFloor, 0);
        stopIfPlaying(cleaning);
    }
    if (isName(oilbottle)) setAlpha(arrowOnPan, 0);
    if (isName(ingplate)) setAlpha(arrowOnBowl, 0);
    if (isName(eggBeater)) resumePulse(item);
    if (isName(egg)) setAlpha(arrowOnBowl, 0);
    if (isName(bowl)) {
        setChildrenLayer(item, "Default");
        setAlpha(arrowOnPan, 0);
    }
    if (isName(cookingSpoon)) resumePulse(item);
    if (vegs.on(item)) setAlpha(slotOf(item), 0);
    // Runs the other way from the rest: this arrow shows while the bottle is at rest and is hidden
    // while it is held.
    if (isName(bottle)) setAlpha(bottleArrow, 1);
}

}  // namespace game
