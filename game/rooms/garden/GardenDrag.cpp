/*
 * Gives each garden item its own behaviour on top of the shared drag frame: a press shows where
 * the item goes, each drag call tests whether it has arrived and does a little work, and a release
 * puts the cues away. Which hole or seed place is current comes from the GameManager's counters,
 * and whether the shovel still needs cement from the controller's ShovelCheck. Arriving with the
 * digger starts its animation, whose events do the digging, while the other tools' tasks end with
 * a call to the controller.
 */
#include "game/rooms/garden/GardenDrag.h"

#include "game/rooms/common/Feedback.h"
#include "game/rooms/common/RoomHelpers.h"
#include "game/rooms/common/Targets.h"
#include "game/rooms/garden/GardenScene.h"
#include "game/shell/GameManager.h"
#include "runtime/audio/SoundNames.h"
#include "runtime/render/Animator.h"
#include "runtime/render/StateNames.h"

namespace game {

using namespace tt;
using namespace garden;

namespace {
const Tag wasteTag{GardenDrag::names, "Waste"};
const Object dustbin{GardenDrag::names, "dustbin"};
const Object cementdish{GardenDrag::names, "cementdish"};
const Object indicator{GardenDrag::names, "indicator"};
const Object crackFill{GardenDrag::names, "fountaincrackfill"};
const Object crack{GardenDrag::names, "fountaincrack"};
const Object dustLayer{GardenDrag::names, "fountaindustlayer"};
const Object shovel{GardenDrag::names, "shovel"};
const Object filer{GardenDrag::names, "filer"};
const Object duster{GardenDrag::names, "duster"};
const Object digger{GardenDrag::names, "digger"};
const Object seedbag{GardenDrag::names, "seedbag"};
const Object can{GardenDrag::names, "wateringbucket"};
const ObjectSeries digCues{GardenDrag::names, "indicator_", 1, 5};  // digCues(1) also marks the can's place
// Only the underscore tells these from digCues: hole 2 is marked by "indicator_2" while it is dug
// and by "indicator2" while it is covered. The bare "indicator" is shared by the shovel, the filer
// and the duster.
const ObjectSeries coverCues{GardenDrag::names, "indicator", 1, 5};
const Object digBounds[] = {{GardenDrag::names, "dig1bound"}, {GardenDrag::names, "dig2bound"},
                            {GardenDrag::names, "dig3bound"}, {GardenDrag::names, "dig4bound"},
                            {GardenDrag::names, "dig5bound"}};
const ObjectSeries heaps{GardenDrag::names, "mud_", 1, 5};
// The numbered names are the places on the ground; the plain "seedbag" is the bag being dragged.
const ObjectSeries bagPlaces{GardenDrag::names, "seedbag", 1, 5};
const ObjectSeries seedHolders{GardenDrag::names, "seedplace", 1, 5};
const Sound filerSound{GardenDrag::names, "filersound"};
const Sound handclean{GardenDrag::names, "handclean"};
const Sound sanddig{GardenDrag::names, "sanddig"};
const State dustbinAnim{GardenDrag::names, "DustbinAnim"};
const State dustbinClose{GardenDrag::names, "DustbinClose"};
const State filling{GardenDrag::names, "Filling"};

// These steps are added per drag call over the target, not per second, so the work takes longer at
// a lower frame rate. A fill from alpha 0 needs about 112 calls (1 / 0.009). The carried cement
// loses about 0.78 in that time, so a full load is still faintly visible at the end.
constexpr float kCementStep = 0.009f;
constexpr float kCarriedCementStep = 0.007f;
constexpr float kFileStep = 0.009f;
constexpr float kDustStep = 0.009f;
const Vec3 kDiggerOnHole{0.2557578f, 0.1672729f, 0};
const Vec3 kCanPlace{3.12f, 1.75f, 0};

GameManager& gm() { return GameManager::Instance(); }

Animator* animatorOf(GameObject* object) { return object ? object->get<Animator>() : nullptr; }

ObjectName currentBagPlace() { return bagPlaces(gm().SeedBags); }

void addAlpha(GameObject* object, float delta) { setAlpha(object, alphaOf(object) + delta); }
}  // namespace

// Only the waste, the shovel, the file, the digger and the seed bag speak when picked up.
GardenDrag::GardenDrag()
    : DragFrame({.controllerName = "GardenScene",
                 .pressVoices = 8,
                 .voiceItems = {"Waste", "shovel", "filer", "digger", "seedbag"},
                 .returnPoint = ReturnPoint::AtStart,
                 .movementGate = false}) {}

// The digger's target changes with the counter and the phase, so it is worked out on each call.
// With DigCounter at 3 it is "dig3bound" while DiggerDualityCheck is set and "mud_3" once it is
// not. Outside 1 to 5 there is no target, and digCheck() and coverCheck() return early.
GameObject* GardenDrag::holeTarget() {
    int hole = gm().DigCounter;
    if (hole < 1 || hole > 5) return nullptr;
    return gm().DiggerDualityCheck ? digBounds[hole - 1].find() : heaps(hole).find();
}

GameObject* GardenDrag::holeCue() {
    int hole = gm().DigCounter;
    if (hole < 1 || hole > 5) return nullptr;
    return (gm().DiggerDualityCheck ? digCues(hole) : coverCues(hole)).find();
}

GameObject* GardenDrag::bagPlace() { return currentBagPlace().find(); }

GardenScene* GardenDrag::room() const { return controllerOf<GardenScene>(*this); }

void GardenDrag::itemPress() {
    GameObject& item = gameObject();
    // Waste is recognised by its tag, so many objects can share this branch; the tools below are
    // matched by their exact object name.
    if (wasteTag.on(item)) {
        if (Animator* lid = animatorOf(dustbin.find())) {
            lid->setEnabled(true);
            lid->rebind();
            dustbinAnim.playOn(*lid);
        }
        fade(item.child(0), 0, 0.7f);
        setSortingOrder(&item, 31);
    }
    if (is(shovel)) {
        GardenScene* controller = room();
        // ShovelCheck is set while the shovel is still empty and bound for the dish, so the dish's
        // animation runs. Once it carries cement, the mark at the fountain is shown instead.
        if (controller && controller->ShovelCheck) {
            if (Animator* stir = animatorOf(cementdish.find())) {
                stir->rebind();
                stir->setEnabled(true);
            }
        } else {
            fade(indicator.find(), 1, 0.5f);
        }
        setSortingOrder(&item, 30);
        // The child is the cement on the shovel; one order higher keeps it drawn over the blade.
        setSortingOrder(item.child(0), 31);
    }
    if (is(filer)) {
        fade(indicator.find(), 1, 0.5f);
        setSortingOrder(&item, 30);
    }
    if (is(duster)) {
        fade(indicator.find(), 1, 0.5f);
        setSortingOrder(&item, 30);
    }
    if (is(digger)) {
        setSortingOrder(&item, 30);
        fade(holeCue(), 1, 0.5f);
    }
    if (is(seedbag)) {
        // Half visible is only a hint of where the bag goes; Place_clips() makes the place fully
        // visible when the bag arrives.
        setAlpha(currentBagPlace().find(), 0.5f);
        setSortingOrder(&item, 30);
    }
    if (is(can)) fade(digCues(1).find(), 1, 0.5f);
}

void GardenDrag::itemDrag(bool) {
    if (is(shovel)) shovelDrag();
    if (is(filer)) filing();
    if (is(duster)) dusting();
    if (is(digger)) {
        if (gm().DiggerDualityCheck)
            digCheck();
        else
            coverCheck();
    }
    if (is(seedbag)) Place_clips(seedbag, currentBagPlace());
    // Keep the can last: canCheck() may remove this behaviour from its object, and is() depends on
    // that object.
    if (is(can)) canCheck();
}

// A digger let go off its hole leaves the hole marked.
void GardenDrag::itemRelease() {
    GameObject& item = gameObject();
    if (wasteTag.on(item)) {
        if (Animator* lid = animatorOf(dustbin.find())) {
            lid->setEnabled(false);
            lid->rebind();
            dustbinClose.playOn(*lid);
        }
        fade(item.child(0), 1, 0.7f);
    }
    if (is(shovel)) fade(indicator.find(), 1, 0.5f);
    if (is(filer)) setAlpha(indicator.find(), 0);
    if (is(duster)) fade(indicator.find(), 0, 0.2f);
    if (is(seedbag)) {
        // Clears the hint set on press and stops the place's own animation, so a bag let go early
        // leaves nothing showing.
        GameObject* place = currentBagPlace().find();
        setAlpha(place, 0);
        if (Animator* pour = animatorOf(place)) pour->setEnabled(false);
    }
    if (is(can)) fade(digCues(1).find(), 0, 0.5f);
}

void GardenDrag::shovelDrag() {
    GardenScene* controller = room();
    // Without a controller the shovel is treated as already loaded and goes straight to the crack.
    if (controller && controller->ShovelCheck)
        dishCheck();
    else
        crackFilling();
}

// The empty shovel reaches the cement dish: the controller scoops with it, and from now on it goes to the crack.
void GardenDrag::dishCheck() {
    GameObject& tool = gameObject();
    if (!reachesTarget(tool)) return;
    GardenScene* controller = room();
    retire(tool);
    // The first reachesTarget() above tested the dish; from here the same call tests the crack.
    // Clearing ShovelCheck below switches shovelDrag() over as well, and the two must change
    // together or the shovel would fill the crack while aimed at the dish.
    aimAt(tool, crackFill.find());
    setSortingOrder(&tool, 11);
    setSortingOrder(tool.child(0), 12);
    if (Animator* stir = animatorOf(cementdish.find())) stir->setEnabled(false);
    if (controller) controller->ShovelCheck = false;
    fade(indicator.find(), 0, 0.5f);
    if (controller) controller->FillCementOnShovel(tool);
}

void GardenDrag::crackFilling() {
    GameObject& tool = gameObject();
    if (!reachesTarget(tool)) return;
    setSortingOrder(&tool, 30);
    setSortingOrder(tool.child(0), 31);
    GameObject* fill = crackFill.find();
    // The crack's alpha is the only record of progress, so lifting the shovel and coming back
    // carries on where it stopped. The task ends on the first call that finds the fill already at
    // 1, which is one call after the last step.
    if (alphaOf(fill) < 1) {
        addAlpha(fill, kCementStep);
        addAlpha(tool.child(0), -kCarriedCementStep);
        return;
    }
    GardenScene* controller = room();
    retire(tool);
    fade(indicator.find(), 0, 0.5f);
    if (controller) controller->CementDishOut();
}

void GardenDrag::filing() {
    GameObject& tool = gameObject();
    if (!reachesTarget(tool)) return;
    setSortingOrder(&tool, 30);
    workSound(filerSound);
    GameObject* split = crack.find();
    // The crack itself decides when filing is done; its child is faded by the same step so that
    // both vanish together.
    if (alphaOf(split) > 0) {
        addAlpha(split, -kFileStep);
        addAlpha(childOf(split, 0), -kFileStep);
        return;
    }
    GardenScene* controller = room();
    retire(tool);
    if (split) feedback::step(*split);
    fade(indicator.find(), 0, 0.5f);
    if (controller) controller->FIlerOut();
}

void GardenDrag::dusting() {
    GameObject& tool = gameObject();
    if (!reachesTarget(tool)) return;
    setSortingOrder(&tool, 30);
    workSound(handclean);
    GameObject* dust = dustLayer.find();
    if (alphaOf(dust) > 0) {
        addAlpha(dust, -kDustStep);
        return;
    }
    // The controller is fetched before the tool is retired, as in the other tasks, and told last,
    // when the cues are already on their way out.
    GardenScene* controller = room();
    retire(tool);
    if (dust) feedback::step(*dust);
    fade(indicator.find(), 0, 0.5f);
    if (controller) controller->DusterOut();
}

// The digger reaches the current hole (its blade, or the spade laid over it): it is put on the hole and
// its digging animation takes over.
void GardenDrag::digCheck() {
    int hole = gm().DigCounter;
    GameObject* bound = holeTarget();
    GameObject& tool = gameObject();
    if (!bound || !reaches(tool, *bound)) return;
    retire(tool);
    sanddig.play();
    // The parent has to be set first, because the position that follows is measured from the hole.
    tool.setParent(bound);
    tool.setLocalPosition(kDiggerOnHole);
    if (Animator* dig = animatorOf(&tool)) dig->setEnabled(true);
    fade(digCues(hole).find(), 0, 0.5f);
}

void GardenDrag::coverCheck() {
    int hole = gm().DigCounter;
    GameObject* heap = holeTarget();
    GameObject& tool = gameObject();
    if (!heap || !reaches(tool, *heap)) return;
    retire(tool);
    sanddig.play();
    tool.setParent(heap);
    tool.setLocalPosition({0, 0, 0});
    if (Animator* fill = animatorOf(&tool)) {
        fill->setEnabled(true);
        // Covering must name its state, since the same animator also holds the digging strokes.
        // digCheck() names none and relies on the state the animator starts in, to which
        // strokesDone() rewinds it.
        filling.playOn(*fill);
    }
    fade(coverCues(hole).find(), 0, 0.5f);
}

// The bag is tipped over the current place and three seeds grow out of it; each landing tells the controller.
void GardenDrag::Place_clips(const ObjectName& firstObj, const ObjectName& secObj) {
    GameObject* bag = firstObj.find();
    GameObject* place = secObj.find();
    // The place is passed in and tested directly instead of through the Tool's target, because it
    // moves on with SeedBags.
    if (!bag || !place || !reaches(*bag, *place)) return;
    GardenScene* controller = room();
    retire(*bag, true);
    setAlpha(bag, 0);
    setAlpha(place, 1);
    playEffect(place->child(0));
    feedback::step(*place);
    GameObject* seeds = seedHolders(gm().SeedBags).find();
    for (int i = 0; i < 3; ++i) {
        GameObject* seed = childOf(seeds, i);
        if (!seed) continue;
        // Each seed grows for half a second after a wait of half a second, so all three land
        // together about one second after the bag arrives. nextSeedPalce() is therefore called
        // once per seed found, up to three times for a place, and has to count on that.
        tweens::scale(*seed, {0.6f, 0.6f, 1}, 0.5f).ease(Ease::Linear).delay(0.5f).onComplete([controller, seeds] {
            // The current place is looked up at landing time, so it must be hidden before
            // nextSeedPalce() gets a chance to move SeedBags on.
            setAlpha(currentBagPlace().find(), 0);
            sparkleAndPraise(seeds, 3);
            if (controller) controller->nextSeedPalce();
        });
    }
}

// The can is fixed at its place at once, still under the finger; from now on only its tap button reacts.
void GardenDrag::canCheck() {
    GameObject& tool = gameObject();
    if (!reachesTarget(tool)) return;
    GardenScene* controller = room();
    // The controller is looked up before this line because room() searches from this behaviour.
    // What follows uses only locals and shared names, and should stay that way.
    tool.remove(*this);
    tool.setLocalPosition(kCanPlace);
    fade(digCues(1).find(), 0, 0.5f);
    if (controller) controller->RePosWaterCan(tool);
}

}  // namespace game
