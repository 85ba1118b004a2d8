/*
 * Turns the pointer's angle around a handle into steps of scale and rotation. itemDrag works out a
 * target angle, drops the frame if the handle would have to turn back, and otherwise passes the
 * target to grow or shrink. Both change the scale first and judge progress by it, so the scale
 * itself is the progress counter.
 */
#include "game/rooms/laundry/handleRotation.h"

#include <cmath>

#include "game/rooms/laundry/LaundryScene.h"
#include "runtime/core/Log.h"
#include "runtime/input/PointerRouter.h"
#include "runtime/render/Camera.h"
#include "runtime/tween/Tween.h"

namespace game {

using namespace tt;

namespace {
const Object frontHandle{handleRotation::names, "screwdriver front"};

constexpr float kStep = 0.01f;
constexpr float kTight = 0.28f;

bool within(float x, float low, float high) { return low <= x && x <= high; }

// fmod keeps the sign of its first argument, so -90 stays -90 and needs the added turn to become
// 270.
float wrap360(float degrees) {
    float w = std::fmod(degrees, 360.0f);
    return w < 0 ? w + 360.0f : w;
}
}  // namespace

handleRotation::handleRotation()
    : DragFrame({.controllerName = "LaundryScene",
                 .isDragGate = false,
                 .pressVoices = 0,
                 .returnPoint = ReturnPoint::None,
                 .following = Following::None,
                 .movementGate = false,
                 .restoreSortOrder = false,
                 .showCursorOnRelease = false,
                 .collider = DragCollider::Circle}) {}

LaundryScene* handleRotation::GetVariables() const { return controllerOf<LaundryScene>(*this); }

float handleRotation::shortestTurn(float from, float to) {
    // From 350 to 10 the difference -340 wraps to 20; from 10 to 350 it is 340, which becomes -20.
    float d = wrap360(to - from);
    return d > 180.0f ? d - 360.0f : d;
}

bool handleRotation::isFront() const { return gameObject().name == frontHandle.name(); }

void handleRotation::itemDrag(bool) {
    const Camera* camera = Camera::main();
    if (!camera) return;
    Vec3 s = camera->worldToScreen(gameObject().position());
    Vec2 p = PointerRouter::get().pointerPosition();
    // In degrees: a pointer at the same x and a larger y gives 90, so with baseAngle 0 the front
    // target is 90 and a nut's is -90.
    float phi = std::atan2(p.y - s.y, p.x - s.x) * 57.29578f;
    float target = isFront() ? phi - baseAngle : -(phi - baseAngle);
    float current = wrap360(gameObject().eulerAngles().z);
    // Zero counts as no progress, so holding the pointer still stops the work once the handle has
    // caught up.
    if (shortestTurn(current, target) <= 0) return;
    if (isFront())
        grow(target);
    else
        shrink(target);
}

// The screw loosens: three scale windows jolt the door further each time; after the third the door drops.
void handleRotation::grow(float target) {
    GameObject& handle = gameObject();
    Vec3 s = handle.localScale();
    handle.setLocalScale({s.x + kStep, s.y + kStep, 0});
    float x = handle.localScale().x;
    LaundryScene* room = GetVariables();
    GameObject* door = room ? room->BrokenDoor : nullptr;
    // The window is about as wide as one step, so growth does not jump past it: 0.495 becomes
    // 0.505 and lands inside.
    if (within(x, 0.5f, 0.51f)) {
        Log::info("1st condition");
        if (door) tweens::rotateBy(*door, {0, 0, 4}, 0.3f).ease(Ease::OutBounce);
    } else if (within(x, 0.6f, 0.61f)) {
        Log::info("2nd condition");
        if (door) tweens::rotateBy(*door, {0, 0, 8}, 0.3f).ease(Ease::OutBounce);
    } else if (within(x, 0.7f, 0.71f)) {
        Log::info("3rd condition");
        if (door) tweens::rotateBy(*door, {0, 0, 12}, 0.3f).ease(Ease::OutBounce).onComplete([room] {
            if (room) room->DropBrokenDoor();
        });
    } else {
        handle.setEulerAngles({0, 0, target});
    }
}

void handleRotation::shrink(float target) {
    GameObject& handle = gameObject();
    Vec3 s = handle.localScale();
    handle.setLocalScale({s.x - kStep, s.y - kStep, 0});
    // From 0.285 a step gives 0.275, which counts as tight, and the handle is reported instead of
    // turned.
    if (handle.localScale().x <= kTight) {
        if (LaundryScene* room = GetVariables()) room->ScrewsTightened(handle);
        return;
    }
    handle.setEulerAngles({0, 0, target});
}

}  // namespace game
