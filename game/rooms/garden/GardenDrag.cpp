#include "game/rooms/garden/GardenDrag.h"

#include <cmath>

#include "game/rooms/common/Feedback.h"
#include "game/rooms/garden/GardenObjects.h"
#include "game/rooms/garden/GardenScene.h"
#include "game/shell/GameManager.h"
#include "runtime/render/Animator.h"

namespace game {

using namespace tt;
using namespace garden;

namespace {
constexpr int kPressVoices = 8;
constexpr float kCementStep = 0.009f;
constexpr float kCarriedCementStep = 0.007f;
constexpr float kFileStep = 0.009f;
constexpr float kDustStep = 0.009f;
constexpr float kBagTolerance = 1;
const Vec3 kDiggerOnHole{0.2557578f, 0.1672729f, 0};
const Vec3 kCanPlace{3.12f, 1.75f, 0};

GameManager& gm() { return GameManager::Instance(); }

void pressVoice() { feedback::pressVoice(kPressVoices); }

void stopIfPlaying(const std::string& sound) {
    if (feedback::isPlaying(sound)) feedback::stop(sound);
}

void playIfSilent(const std::string& sound) {
    if (!feedback::isPlaying(sound)) feedback::play(sound);
}

Animator* animatorOf(GameObject* object) { return object ? object->get<Animator>() : nullptr; }

// The current hole's cue: "indicator_" + n while digging, "indicator" + n while covering.
std::string holeCue() {
    return numbered(gm().DiggerDualityCheck ? "indicator_" : "indicator", gm().DigCounter);
}

std::string currentBagPlace() { return numbered("seedbag", gm().SeedBags); }

void addAlpha(GameObject* object, float delta) { setAlpha(object, alphaOf(object) + delta); }
}  // namespace

GardenDrag::GardenDrag()
    : DragFrame({.controllerName = "GardenScene", .pressVoices = 0, .returnToStartPoint = true, .movementGate = false}) {}

// A press in the frame the behaviour was added comes before its start, so the controller is looked up here too.
GardenScene* GardenDrag::room() const {
    if (auto* found = controllerOf<GardenScene>(*this)) return found;
    GameObject* holder = engine().findIncludingInactive(variation().controllerName);
    return holder ? holder->get<GardenScene>() : nullptr;
}

bool GardenDrag::inArea(float left, float right, float bottom, float top) const {
    Vec3 p = gameObject().position();
    return left < p.x && p.x < right && bottom < p.y && p.y < top;
}

void GardenDrag::itemPress() {
    GameObject& item = gameObject();
    if (item.tag == "Waste") {
        if (Animator* lid = animatorOf(named("dustbin"))) {
            lid->setEnabled(true);
            lid->rebind();
            lid->play("DustbinAnim");
        }
        fadeTo(item.child(0), 0, 0.7f);
        setOrder(&item, 31);
        pressVoice();
    }
    if (isName("shovel")) {
        pressVoice();
        GardenScene* controller = room();
        if (controller && controller->ShovelCheck) {
            if (Animator* stir = animatorOf(named("cementdish"))) {
                stir->rebind();
                stir->setEnabled(true);
            }
        } else {
            fadeTo(named("indicator"), 1, 0.5f);
        }
        setOrder(&item, 30);
        setOrder(item.child(0), 31);
    }
    if (isName("filer")) {
        pressVoice();
        fadeTo(named("indicator"), 1, 0.5f);
        setOrder(&item, 30);
    }
    if (isName("duster")) {
        fadeTo(named("indicator"), 1, 0.5f);
        setOrder(&item, 30);
    }
    if (isName("digger")) {
        pressVoice();
        setOrder(&item, 30);
        fadeTo(named(holeCue()), 1, 0.5f);
    }
    if (isName("seedbag")) {
        setAlpha(named(currentBagPlace()), 0.5f);
        setOrder(&item, 30);
        pressVoice();
    }
    if (isName("wateringbucket")) fadeTo(named("indicator_1"), 1, 0.5f);
}

void GardenDrag::itemDrag(bool) {
    if (isName("shovel")) shovelDrag();
    if (isName("filer")) filing();
    if (isName("duster")) dusting();
    if (isName("digger")) gm().DiggerDualityCheck ? digCheck() : coverCheck();
    if (isName("seedbag")) Place_clips("seedbag", currentBagPlace());
    if (isName("wateringbucket")) canCheck();
}

void GardenDrag::itemRelease() {
    GameObject& item = gameObject();
    if (item.tag == "Waste") {
        if (Animator* lid = animatorOf(named("dustbin"))) {
            lid->setEnabled(false);
            lid->rebind();
            lid->play("DustbinClose");
        }
        fadeTo(item.child(0), 1, 0.7f);
    }
    if (isName("shovel")) fadeTo(named("indicator"), 1, 0.5f);
    if (isName("filer")) {
        setAlpha(named("indicator"), 0);
        stopIfPlaying("filersound");
    }
    if (isName("duster")) {
        stopIfPlaying("handclean");
        fadeTo(named("indicator"), 0, 0.2f);
    }
    if (isName("digger")) {
        fadeTo(named(numbered("indicator", gm().DigCounter)), 0, 0.5f);
        fadeTo(named(numbered("indicator_", gm().DigCounter)), 0, 0.5f);
    }
    if (isName("seedbag")) {
        GameObject* place = named(currentBagPlace());
        setAlpha(place, 0);
        if (Animator* pour = animatorOf(place)) pour->setEnabled(false);
    }
    if (isName("wateringbucket")) fadeTo(named("indicator_1"), 0, 0.5f);
}

void GardenDrag::shovelDrag() {
    GardenScene* controller = room();
    if (controller && controller->ShovelCheck)
        dishCheck();
    else
        crackFilling();
}

// The empty shovel reaches the cement dish: the controller scoops with it.
void GardenDrag::dishCheck() {
    if (!inArea(-1.39f, 0.54f, -2.58f, -1.5f)) return;
    GameObject& shovel = gameObject();
    GardenScene* controller = room();
    retire(shovel);
    setOrder(&shovel, 11);
    setOrder(shovel.child(0), 12);
    if (Animator* stir = animatorOf(named("cementdish"))) stir->setEnabled(false);
    if (controller) controller->ShovelCheck = false;
    fadeTo(named("indicator"), 0, 0.5f);
    if (controller) controller->FillCementOnShovel(shovel);
}

void GardenDrag::crackFilling() {
    if (!inArea(-4.07f, -2.53f, -2.97f, -1.97f)) return;
    GameObject& shovel = gameObject();
    setOrder(&shovel, 30);
    setOrder(shovel.child(0), 31);
    GameObject* fill = named("fountaincrackfill");
    if (alphaOf(fill) < 1) {
        addAlpha(fill, kCementStep);
        addAlpha(shovel.child(0), -kCarriedCementStep);
        return;
    }
    GardenScene* controller = room();
    retire(shovel);
    fadeTo(named("indicator"), 0, 0.5f);
    if (controller) controller->CementDishOut();
}

// "filersound" goes on outside the area until the release.
void GardenDrag::filing() {
    if (!inArea(-4.07f, -2.53f, -2.97f, -1.97f)) return;
    GameObject& filer = gameObject();
    setOrder(&filer, 30);
    playIfSilent("filersound");
    GameObject* crack = named("fountaincrack");
    if (alphaOf(crack) > 0) {
        addAlpha(crack, -kFileStep);
        addAlpha(childOf(crack, 0), -kFileStep);
        return;
    }
    GardenScene* controller = room();
    retire(filer);
    stopIfPlaying("filersound");
    fadeTo(named("indicator"), 0, 0.5f);
    if (controller) controller->FIlerOut();
}

void GardenDrag::dusting() {
    if (!inArea(-5.89f, -2.53f, -3.65f, -1.97f)) return;
    GameObject& duster = gameObject();
    setOrder(&duster, 30);
    playIfSilent("handclean");
    GameObject* dust = named("fountaindustlayer");
    if (alphaOf(dust) > 0) {
        addAlpha(dust, -kDustStep);
        return;
    }
    GardenScene* controller = room();
    retire(duster);
    stopIfPlaying("handclean");
    fadeTo(named("indicator"), 0, 0.5f);
    if (controller) controller->DusterOut();
}

// The digger reaches the current hole: it is put on the hole and its digging animation takes over.
void GardenDrag::digCheck() {
    int hole = gm().DigCounter;
    GameObject* bound = named(numbered("dig", hole) + "bound");
    if (!spriteContains(bound, gameObject().position())) return;
    GameObject& digger = gameObject();
    retire(digger);
    feedback::play("sanddig");
    digger.setParent(bound);
    digger.setLocalPosition(kDiggerOnHole);
    if (Animator* dig = animatorOf(&digger)) dig->setEnabled(true);
    fadeTo(named(numbered("indicator_", hole)), 0, 0.5f);
}

void GardenDrag::coverCheck() {
    int hole = gm().DigCounter;
    GameObject* heap = named(numbered("mud_", hole));
    if (!spriteContains(heap, gameObject().position())) return;
    GameObject& digger = gameObject();
    retire(digger);
    feedback::play("sanddig");
    digger.setParent(heap);
    digger.setLocalPosition({0, 0, 0});
    if (Animator* fill = animatorOf(&digger)) {
        fill->setEnabled(true);
        fill->play("Filling");
    }
    fadeTo(named(numbered("indicator", hole)), 0, 0.5f);
}

// The bag is tipped over the current place and three seeds grow out of it; each landing tells the controller.
void GardenDrag::Place_clips(const std::string& firstObj, const std::string& secObj) {
    GameObject* bag = named(firstObj);
    GameObject* place = named(secObj);
    if (!bag || !place) return;
    Vec3 b = bag->position();
    Vec3 p = place->position();
    if (std::abs(b.x - p.x) >= kBagTolerance || std::abs(b.y - p.y) >= kBagTolerance) return;
    GardenScene* controller = room();
    retire(*bag, true);
    setAlpha(bag, 0);
    setAlpha(place, 1);
    playEffectOf(place->child(0));
    GameObject* seeds = named(numbered("seedplace", gm().SeedBags));
    for (int i = 0; i < 3; ++i) {
        GameObject* seed = childOf(seeds, i);
        if (!seed) continue;
        tweens::scale(*seed, {0.6f, 0.6f, 1}, 0.5f).ease(Ease::Linear).delay(0.5f).onComplete([controller] {
            setAlpha(named(currentBagPlace()), 0);
            sparkleAndVoice("v", 3);
            if (controller) controller->nextSeedPalce();
        });
    }
}

// The can is fixed at its place at once, still under the finger; from now on only its tap button reacts.
void GardenDrag::canCheck() {
    if (!inArea(2.44f, 4.84f, -0.34f, 1.61f)) return;
    GameObject& can = gameObject();
    GardenScene* controller = room();
    can.remove(*this);
    can.setLocalPosition(kCanPlace);
    fadeTo(named("indicator_1"), 0, 0.5f);
    if (controller) controller->RePosWaterCan(can);
}

}  // namespace game
