#include "game/rooms/garden/LawnMoverDrag.h"

#include <array>

#include "game/rooms/common/Feedback.h"
#include "game/rooms/garden/GardenObjects.h"
#include "game/rooms/garden/GardenScene.h"
#include "game/shell/GameManager.h"
#include "runtime/input/Input.h"
#include "runtime/physics/Rigidbody.h"

namespace game {

using namespace tt;
using namespace garden;

namespace {
constexpr std::array kRowEnds{3, 6, 9, 12, 16, 24};
constexpr float kPushGain = 2;
constexpr float kWheelTurn = -6;
}  // namespace

bool endsRow(int tuft) {
    for (int end : kRowEnds)
        if (tuft == end) return true;
    return false;
}

LawnMoverDrag::LawnMoverDrag()
    : DragFrame({.controllerName = "GardenScene", .pressVoices = 0, .returnToStartPoint = false, .movementGate = false}) {}

void LawnMoverDrag::start() {
    DragFrame::start();
    r = gameObject().get<Rigidbody>();
    Temp = 0;
}

void LawnMoverDrag::onPointerDown() {
    if (GameManager::Instance().isDrag) {
        offset = gameObject().position() - pointerWorld();
        feedback::play("lawnmower");
    }
    ActionDownEvent.raise();
}

void LawnMoverDrag::onPointerDrag() {
    if (GameManager::Instance().isDrag) {
        push();
        cutGrass();
    }
    ActionMoveEvent.raise();
}

// A mower let go stops even with the settings panel open: with its last push kept it would roll on by
// itself once the game goes on, out of view and past tufts it can never come back for.
void LawnMoverDrag::onPointerUp() {
    if (GameManager::Instance().isDrag) Input::get().cursorVisible = true;
    feedback::stop("lawnmower");
    if (r) r->velocity = {0, 0, 0};
    ActionUpEvent.raise();
}

// Only to the right: with the finger level with or left of the mower the body goes kinematic and waits.
// The row holds the mower on its line, so a finger that wanders up or down cannot steer it past a tuft
// it could never go back to.
void LawnMoverDrag::push() {
    if (!r) return;
    GameObject& mower = gameObject();
    Vec3 target = pointerWorld() + offset;
    Vec3 at = mower.position();
    if (!(at.x < target.x)) {
        r->isKinematic = true;
        return;
    }
    r->isKinematic = false;
    Temp += r->velocity.x;
    Vec3 velocity = (target - at) * kPushGain;
    r->velocity = {velocity.x, 0, velocity.z};
    for (int wheel = 0; wheel < 2; ++wheel)
        if (GameObject* w = mower.child(wheel)) w->setLocalEulerAngles({0, 0, Temp * kWheelTurn});
}

// One tuft a frame, and only the current row's next one, when it lies in the row's cutting zone.
void LawnMoverDrag::cutGrass() {
    GameManager& gm = GameManager::Instance();
    GameObject* zone = named(numbered("anchor", gm.MoverCount));
    GameObject* tuft = named(numbered("grass", gm.GrassCount));
    if (!tuft || !spriteContains(zone, tuft->position())) return;
    GameObject& mower = gameObject();
    playEffectOf(mower.child(3));
    if (endsRow(gm.GrassCount)) {
        GardenScene* controller = controllerOf<GardenScene>(*this);
        retire(mower);
        setAlpha(tuft, 0);
        if (r) r->isKinematic = true;
        if (controller) controller->nextTrimmerPos();
        feedback::stop("lawnmower");
    }
    setAlpha(tuft, 0);
    gm.GrassCount += 1;
}

}  // namespace game
