/*
 * Turns the digger's animation events into growing and shrinking holes, heaps and seed covers. The
 * handlers registered in awake() change the scale of one object by digScale, picked from the
 * controller's lists by the shared DigCounter. When a heap being dug or a cover reaches full size,
 * strokesDone() halts the animation and the controller is told to move on.
 */
#include "game/rooms/garden/Digging.h"

#include "game/rooms/common/Feedback.h"
#include "game/rooms/common/RoomHelpers.h"
#include "game/rooms/garden/GardenScene.h"
#include "game/shell/GameManager.h"
#include "runtime/audio/SoundNames.h"
#include "runtime/core/Log.h"
#include "runtime/render/Animator.h"

namespace game {

using namespace tt;
using namespace garden;

namespace {
const Object muddigger{Digging::names, "muddigger"};
const Object controllerObject{Digging::names, "GardenScene"};
const Sound sanddig{Digging::names, "sanddig"};
const Handler dignPlace{Digging::names, "DignPlace"};
const Handler mudPlace{Digging::names, "MudPlace"};
const Handler groundMudRemoving{Digging::names, "GroundMudRemoving"};
const Handler mudingOnSeeds{Digging::names, "MudingOnSeeds"};

// The current hole's element of one of the controller's lists.
GameObject* current(const std::vector<GameObject*>& list) {
    // DigCounter counts holes from 1, the lists from 0: hole 1 is element 0. A counter of 0 or one
    // past the end gives nullptr, and the handlers then do nothing.
    int index = GameManager::Instance().DigCounter - 1;
    return index >= 0 && index < static_cast<int>(list.size()) ? list[index] : nullptr;
}

void grow(GameObject& object, float by) {
    Vec3 s = object.localScale();
    object.setLocalScale({s.x + by, s.y + by, 0});
}

// The mud on the blade: half wide while it carries a spadeful, gone when it has been dropped.
void bladeMud(float width) {
    if (GameObject* mud = childOf(muddigger.find(), 0)) mud->setLocalScale({width, 1, 0});
}
}  // namespace

void Digging::awake() {
    handle(dignPlace, [this] { DignPlace(); });
    handle(mudPlace, [this] { MudPlace(); });
    handle(groundMudRemoving, [this] { GroundMudRemoving(); });
    handle(mudingOnSeeds, [this] { MudingOnSeeds(); });
}

void Digging::start() {
    digScale = 0.25f;
    if (GameObject* holder = controllerObject.findIncludingInactive()) GetVariables = holder->get<GardenScene>();
}

void Digging::DignPlace() {
    GameObject* hole = GetVariables ? current(GetVariables->digObjs) : nullptr;
    if (!hole || hole->localScale().x > 1) return;
    grow(*hole, digScale);
    bladeMud(0.5f);
}

void Digging::MudPlace() {
    GameObject* heap = GetVariables ? current(GetVariables->mudObjs) : nullptr;
    if (!heap || heap->localScale().x > 1) return;
    Log::info("ab");
    grow(*heap, digScale);
    bladeMud(0);
    // The heap, not the hole, ends the digging: from 0 it goes 0.25, 0.5, 0.75, 1. The exact
    // comparison works because quarters carry no rounding error in a float, so digScale and the
    // starting scale must add up to exactly 1.
    if (heap->localScale().x != 1) return;
    // The hole is looked up before RePosDigger() runs, while DigCounter still names the one just
    // dug.
    strokesDone(current(GetVariables->digObjs));
    sanddig.stop();
    GetVariables->RePosDigger();
}

void Digging::GroundMudRemoving() {
    GameObject* heap = GetVariables ? current(GetVariables->mudObjs) : nullptr;
    // Four strokes use up a heap of scale 1; the check keeps a further stroke from making the
    // scale negative.
    if (!heap || heap->localScale().x <= 0) return;
    grow(*heap, -digScale);
    bladeMud(0.5f);
}

void Digging::MudingOnSeeds() {
    GameObject* cover = GetVariables ? current(GetVariables->MuddingOnSeeds) : nullptr;
    if (!cover || cover->localScale().x >= 1) return;
    grow(*cover, digScale);
    bladeMud(0);
    if (cover->localScale().x != 1) return;
    strokesDone(cover);
    GetVariables->nextHoleFill();
}

// The digger stops and goes back to its first pose; a sparkle over the finished hole or cover and a voice.
void Digging::strokesDone(const GameObject* finished) {
    if (auto* anim = gameObject().get<Animator>()) {
        anim->setEnabled(false);
        anim->rebind();
    }
    if (finished) feedback::step(*finished);
    sparkleAndPraise(finished, 3);
    digScale = 0.25f;
}

}  // namespace game
