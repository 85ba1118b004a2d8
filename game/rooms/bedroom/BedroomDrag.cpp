/*
 * Turns the press, drag and release of the bedroom's tools and items into the room's repair work.
 * The three handlers recognise the dragged object by name or tag and send it to the matching task
 * method. Rubbing, dusting, cementing and painting use a sprite's alpha as their progress gauge,
 * while dish, hammer, chair leg and bedroom items finish at their first overlap. Two pieces of
 * shared state steer the work: GameManager's counter picks the current stain or web, and the
 * controller's ShovelCheck tells whether the shovel still has to visit the dish. Apart from the
 * bedroom items, a finished task is reported to BedroomScene, which carries on from there.
 */
#include "game/rooms/bedroom/BedroomDrag.h"

#include <cmath>

#include "game/rooms/bedroom/BedroomScene.h"
#include "game/rooms/common/CueEffects.h"
#include "game/rooms/common/Feedback.h"
#include "game/rooms/common/RoomHelpers.h"
#include "game/rooms/common/Targets.h"
#include "game/shell/GameManager.h"
#include "runtime/audio/AudioSource.h"
#include "runtime/audio/SoundNames.h"
#include "runtime/render/Animator.h"
#include "runtime/render/Sprite.h"
#include "runtime/render/StateNames.h"
#include "runtime/tween/Tween.h"

namespace game {

using namespace tt;

namespace {
const Object dustbin{BedroomDrag::names, "dustbin"};
const Object spunch{BedroomDrag::names, "spunch"};
const Object duster{BedroomDrag::names, "duster"};
const Object shovel{BedroomDrag::names, "shovel"};
const Object paintroller{BedroomDrag::names, "paintroller"};
const Object chairleg2{BedroomDrag::names, "chairleg2"};
const Object hammer{BedroomDrag::names, "hammer"};
const Object item1{BedroomDrag::names, "item1"};
const Object item2{BedroomDrag::names, "item2"};
const Object bedroomItemsHolder{BedroomDrag::names, "_BedroomItems"};
const Object cementdish{BedroomDrag::names, "cementdish"};
const Object shadowName{BedroomDrag::names, "shadow"};
const Object indicator{BedroomDrag::names, "indicator"};
const Object indicator2{BedroomDrag::names, "indicator2"};
const Object indicator5{BedroomDrag::names, "indicator5"};
const Object cementpar{BedroomDrag::names, "cementpar"};
const Object cementLayer{BedroomDrag::names, "cement layer"};
const Object crackOnWall{BedroomDrag::names, "crack on wall"};
const ObjectSeries stains{BedroomDrag::names, "dirt", 1, 8};
const ObjectSeries webs{BedroomDrag::names, "web", 1, 4};
const Tag waste{BedroomDrag::names, "Waste"};
const Tag bedroomItems{BedroomDrag::names, "BedroomItems"};
const State dustbinAnim{BedroomDrag::names, "DustbinAnim"};
const State dustbinClose{BedroomDrag::names, "DustbinClose"};
const Sound rubbing{BedroomDrag::names, "rubbing"};
const Sound cleaning{BedroomDrag::names, "cleaning"};
const Sound paintingSound{BedroomDrag::names, "painting"};
const Sound hammering{BedroomDrag::names, "hammering"};

// Alpha taken off per counted frame: an opaque stain, web or crack needs about 20 of them.
constexpr float kRubStep = 0.05f;
// From alpha 0 the layer needs 112 steps, since 111 give 0.999 and 112 give 1.008. In that time a
// shovel load that began opaque loses 112 * 0.007 = 0.784, so some cement is still visible on it
// at the end.
constexpr float kCementStep = 0.009f;
constexpr float kShovelCementStep = 0.007f;
const Vec3 kHammerOnLeg{-1.67f, -0.62f, 0};

void stopIfPlaying(const SoundName& sound) {
    if (sound.isPlaying()) sound.stop();
}

// Adds no limit of its own, so a last step can pass 0 or 1. That is why the tasks compare with ">
// 0" and "< 1" and do not wait for an exact value.
void addAlpha(GameObject* object, float delta) { setAlpha(object, alphaOf(object) + delta); }

// An item's slot: its name with "a" added, made from the item at run time.
ObjectName slotOf(const std::string& item) { return ObjectName(BedroomDrag::names, item + "a"); }

// One counter numbers both stains and webs; which of them it means depends on the tool in hand.
// The code here only reads it, and reads it afresh on each call, so a change takes effect in the
// middle of a drag.
int counter() { return GameManager::Instance().fridgeDirtCout; }
GameObject* currentStain() { return stains(counter()).find(); }
GameObject* currentWeb() { return webs(counter()).find(); }

// The current target's arrow, bobbing, shown or hidden.
void targetArrow(GameObject* target, float alpha) {
    GameObject* arrow = childOf(target, 0);
    if (!arrow) return;
    if (auto* bob = arrow->get<DownArrowEffect>()) bob->setEnabled(true);
    setAlpha(arrow, alpha);
}

// The shadow a waste or bedroom item casts on the floor, a child of the item.
GameObject* floorShadow(const GameObject& item) {
    // Other objects get null, which the press and release handlers hand straight to setAlpha.
    if (!waste.on(item) && !bedroomItems.on(item)) return nullptr;
    return item.findChild(shadowName.name());
}

void dustbinLid(bool open) {
    GameObject* bin = dustbin.find();
    auto* lid = bin ? bin->get<Animator>() : nullptr;
    if (!lid) return;
    lid->setEnabled(open);
    lid->rebind();
    (open ? dustbinAnim : dustbinClose).playOn(*lid);
}
}  // namespace

BedroomDrag::BedroomDrag() : DragFrame({.controllerName = "BedroomScene", .pressVoices = 7}) {}

// Can be null, so callers test the result before using it.
BedroomScene* BedroomDrag::room() const { return controllerOf<BedroomScene>(*this); }

// A tool that waits lying on the floor stands up in the hand, turning about the spot the finger holds;
// the release lays it down again where it lay.
void BedroomDrag::pickUp(GameObject& tool) {
    // Saved before the angles are cleared below, because itemRelease puts these back.
    restAngles_ = tool.eulerAngles();
    const float turn = -restAngles_.z * kDegToRad;
    const float c = std::cos(turn), s = std::sin(turn);
    // The offset from finger to tool turns by the same angle as the tool, so the held spot stays
    // under the finger. For a tool lying at 90 degrees with offset (1, 0), c is 0 and s is -1,
    // which gives (0, -1). Both new components are computed from the old x and y before the
    // assignment.
    offset = {offset.x * c - offset.y * s, offset.x * s + offset.y * c, offset.z};
    tool.setEulerAngles({0, 0, 0});
    Vec3 finger = pointerWorld();
    tool.setPosition({finger.x + offset.x, finger.y + offset.y, tool.position().z});
}

// ShovelCheck is true until dishCheck clears it. Without a controller the shovel counts as loaded.
bool BedroomDrag::shovelIsEmpty() const {
    BedroomScene* controller = room();
    return controller && controller->ShovelCheck;
}

// The tests are separate ifs and not a chain, because one object can match several: the duster is
// first stood up by pickUp and then gets its web's arrow and sorting order.
void BedroomDrag::itemPress() {
    GameObject& item = gameObject();
    setAlpha(floorShadow(item), 0);  // the shadow stays behind while the item is lifted
    if (isName(duster) || isName(paintroller)) pickUp(item);
    if (waste.on(item)) {
        dustbinLid(true);
        setSortingOrder(&item, 31);
    }
    if (isName(spunch)) {
        targetArrow(currentStain(), 1);
        setSortingOrder(&item, 50);
    }
    if (isName(duster)) {
        targetArrow(currentWeb(), 1);
        setSortingOrder(&item, 50);
    }
    if (bedroomItems.on(item)) {
        // The slot shows half transparent as a hint while the item is held; for "item1" it is the
        // object "item1a".
        setAlpha(slotOf(item.name).find(), 0.5f);
        setSortingLayer(&item, "bowlLayer");
    }
    if (isName(shovel)) {
        // An empty shovel is guided by one indicator and a loaded one by the other, matching the
        // two branches of itemDrag.
        fade((shovelIsEmpty() ? indicator : indicator2).find(), 1, 0.5f);
        setSortingOrder(&item, 25);
        // The shovel's first child is its cement load and has to sort one above the shovel; the
        // later pair 11 and 12 keeps the same gap.
        setSortingOrder(item.child(0), 26);
    }
    if (isName(paintroller)) {
        fade(indicator2.find(), 1, 0.5f);
        setSortingOrder(&item, 25);
    }
    if (isName(chairleg2)) {
        fade(slotOf(item.name).find(), 1, 0.3f);
        setSortingOrder(&item, 50);
    }
    if (isName(hammer)) setAlpha(indicator5.find(), 1);
}

// The counts flag limits the tasks that advance in alpha steps. Those that end at a single overlap
// ignore it and are tested on each call.
void BedroomDrag::itemDrag(bool counts) {
    GameObject& item = gameObject();
    if (isName(spunch)) stainRubbing(counts);
    if (isName(duster)) webDusting(counts);
    if (bedroomItems.on(item)) Place_Bedroom_Items(item.name, item.name + "a");
    if (isName(shovel)) {
        // Only one branch runs per call, so the call that fills the shovel does not also start
        // spreading.
        if (shovelIsEmpty())
            dishCheck();
        else
            cementSpreading(counts);
    }
    if (isName(paintroller)) painting(counts);
    if (isName(chairleg2)) fix_chair(item.name, item.name + "a");
    if (isName(hammer)) hammerCheck();
}

void BedroomDrag::itemRelease() {
    GameObject& item = gameObject();
    setAlpha(floorShadow(item), 1);
    // Only these two tools went through pickUp, so only for them does restAngles_ hold a saved
    // pose.
    if (isName(duster) || isName(paintroller)) item.setEulerAngles(restAngles_);
    if (waste.on(item)) dustbinLid(false);
    // The current stain's or web's arrow stays up: it tells which one is next.
    if (isName(spunch)) stopIfPlaying(rubbing);
    if (isName(duster)) stopEffect(item.child(0));
    if (bedroomItems.on(item)) {
        setAlpha(slotOf(item.name).find(), 0);
        setSortingLayer(&item, "Default");
    }
    if (isName(shovel)) {
        fade((shovelIsEmpty() ? indicator : indicator2).find(), 1, 0.5f);
        stopEffect(cementpar.find());
    }
    if (isName(paintroller)) fade(indicator2.find(), 0, 0.5f);
    if (isName(chairleg2)) fade(slotOf(item.name).find(), 0, 0.3f);
    if (isName(hammer)) setAlpha(indicator5.find(), 0);
}

// The sponge rubs only the current stain: the counter fixes the order, and its arrow shows which.
void BedroomDrag::stainRubbing(bool counts) {
    GameObject& sponge = gameObject();
    GameObject* stain = currentStain();
    if (!counts || !stain || !reaches(sponge, *stain)) return;
    workSound(rubbing);
    // The step that brings alpha down to 0 still returns here; the stain is finished on the next
    // counted frame that touches it. The sponge is not retired, so it can go on to the next stain
    // once the counter moves.
    if (alphaOf(stain) > 0) {
        addAlpha(stain, -kRubStep);
        return;
    }
    setAlpha(stain->child(0), 0);
    if (BedroomScene* controller = room()) controller->removeStains(sponge);
}

void BedroomDrag::webDusting(bool counts) {
    GameObject& tool = gameObject();
    GameObject* web = currentWeb();
    // A frame that does not count leaves the dust effect as it is; only a counted frame off the
    // web stops it. Testing both together would make the effect flicker.
    if (!counts) return;
    if (!web || !reaches(tool, *web)) {
        stopEffect(tool.child(0));
        return;
    }
    workSound(cleaning);
    playEffect(tool.child(0));
    if (alphaOf(web) > 0) {
        addAlpha(web, -kRubStep);
        return;
    }
    setAlpha(web->child(0), 0);
    // The web's children are found by position: 0 is the arrow, 1 the burst that may carry a
    // sound, 2 a further effect. Reordering them in the scene would break this ending.
    GameObject* poof = web->child(1);
    playEffect(poof);
    if (auto* sound = poof ? poof->get<AudioSource>() : nullptr) sound->play();
    playEffect(web->child(2));
    if (BedroomScene* controller = room()) controller->removeWeb(tool);
}

// The empty shovel is taken as soon as it lies over the dish, moving or not.
void BedroomDrag::dishCheck() {
    GameObject& tool = gameObject();
    if (!reachesTarget(tool)) return;
    // Fetched before retire, as in the other finishing methods. After retire they use only locals,
    // parameters and free functions, so the ending does not lean on this behaviour still being
    // attached.
    BedroomScene* controller = room();
    retire(tool);
    setSortingOrder(&tool, 11);
    setSortingOrder(tool.child(0), 12);
    if (GameObject* dish = cementdish.find()) {
        if (auto* anim = dish->get<Animator>()) anim->setEnabled(false);
        feedback::step(*dish);
    }
    // Cleared before the controller takes over, so that later presses and drags treat the shovel
    // as loaded and lead to cementSpreading.
    if (controller) controller->ShovelCheck = false;
    fade(indicator.find(), 0, 0.5f);
    if (controller) controller->FillCementOnShovel(tool);
}

void BedroomDrag::cementSpreading(bool counts) {
    GameObject& tool = gameObject();
    GameObject* particles = cementpar.find();
    if (!counts) return;  // the stream goes on between the counted frames
    if (!reachesTarget(tool)) {
        stopEffect(particles);
        return;
    }
    // Over the crack the shovel drops from the order 25 it got at the press to 11, with its load
    // following at 12.
    setSortingOrder(&tool, 11);
    setSortingOrder(tool.child(0), 12);
    playEffect(particles);  // a stream that is already emitting goes on
    GameObject* layer = cementLayer.find();
    // The layer's alpha alone decides when the work is done; the fading load on the shovel is only
    // for show.
    if (alphaOf(layer) < 1) {
        addAlpha(layer, kCementStep);
        addAlpha(tool.child(0), -kShovelCementStep);
        return;
    }
    BedroomScene* controller = room();
    retire(tool);
    fade(indicator2.find(), 0, 0.5f);
    stopEffect(particles);
    if (controller) controller->CementDishOut();
}

void BedroomDrag::painting(bool counts) {
    GameObject& roller = gameObject();
    if (!counts || !reachesTarget(roller)) return;
    workSound(paintingSound);
    GameObject* crack = crackOnWall.find();
    // Crack and cement fade in equal steps, but only the crack's alpha is tested, so the cement
    // may not be quite gone when the work ends.
    if (alphaOf(crack) > 0) {
        addAlpha(crack, -kRubStep);
        addAlpha(cementLayer.find(), -kRubStep);
        return;
    }
    BedroomScene* controller = room();
    // The cement went a little past opaque, so the same steps leave a trace of it: the paint covers it.
    setAlpha(cementLayer.find(), 0);
    setAlpha(indicator2.find(), 0);
    retire(roller);
    stopIfPlaying(paintingSound);
    if (controller) controller->paintRollerOut(roller);
}

// The hammer is taken as soon as it lies over the leg.
void BedroomDrag::hammerCheck() {
    GameObject& tool = gameObject();
    if (!reachesTarget(tool)) return;
    BedroomScene* controller = room();
    retire(tool);
    setAlpha(indicator5.find(), 0);
    // A fixed spot, so the hammer strikes the leg at the same place wherever the overlap was first
    // met.
    tool.setPosition(kHammerOnLeg);
    hammering.play();
    if (controller) controller->fixLeg(tool);
}

// A bedroom item is placed the moment it lies over its slot, without waiting for the release.
void BedroomDrag::Place_Bedroom_Items(const std::string& firstObj, const std::string& secObj) {
    GameObject* item = ObjectName(names, firstObj).find();
    GameObject* slot = ObjectName(names, secObj).find();
    if (!item || !slot || !reaches(*item, *slot)) return;
    retire(*item, true);
    fade(item, 0, 0.7f);
    fade(slot, 1, 0.7f);
    slot->setParent(bedroomItemsHolder.find());
    // The jump's goal is the slot's own position, so it hops on the spot. The delay of 0.2 and the
    // 0.5 of the hop add up to 0.7, ending together with the two fades, and only then comes the
    // placing feedback.
    tweens::jump(*slot, slot->position(), 1, 1, 0.5f).ease(Ease::Linear).delay(0.2f).onComplete([slot] {
        feedback::placing(slot, true);
    });
    // Placing the first item is what makes the second draggable here, which keeps the two in
    // order.
    if (firstObj == item1.name())
        if (GameObject* next = item2.find()) makeDraggable<BedroomDrag>(*next, true);
}

// The dragged leg is not moved into place: it fades out while its slot, "chairleg2a" for
// "chairleg2", fades in and grows or shrinks to full scale. From then on the slot is the visible
// leg, and the controller is asked to show the hammer for the next step.
void BedroomDrag::fix_chair(const std::string& firstObj, const std::string& secObj) {
    GameObject* leg = ObjectName(names, firstObj).find();
    GameObject* slot = ObjectName(names, secObj).find();
    if (!leg || !slot || !reaches(*leg, *slot)) return;
    BedroomScene* controller = room();
    retire(*leg);
    fade(leg, 0, 0.7f);
    fade(slot, 1, 0.7f);
    tweens::scale(*slot, {1, 1, 1}, 0.5f).ease(Ease::OutSine);
    if (controller) controller->showHammer();
    feedback::placing(slot);
    feedback::taskSparkle(slot);
}

}  // namespace game
