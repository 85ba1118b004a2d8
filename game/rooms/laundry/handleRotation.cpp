/*
 * Turns the pointer's direction around the handle into an angle and counts a step of progress when
 * that angle lies ahead of the handle's own. itemDrag measures and compares, then grow or shrink
 * changes the scale, which doubles as the progress counter. Reaching the third jolt or the tight
 * scale reports back to LaundryScene.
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

// The scale windows (bounds included) where the screw gives and the door jolts a little further.
struct Jolt {
    float low, high;
    const char* line;
    float degrees;
};
// Each window is about one kStep wide, so a growing handle lands in it for a frame or two; a
// larger step could jump over one, and missing the third would leave the door in place.
constexpr Jolt kJolts[] = {{0.5f, 0.51f, "1st condition", 4}, {0.6f, 0.61f, "2nd condition", 8},
                           {0.7f, 0.71f, "3rd condition", 12}};

const Jolt* joltAt(float scale) {
    for (const Jolt& jolt : kJolts)
        if (jolt.low <= scale && scale <= jolt.high) return &jolt;
    return nullptr;
}

float wrap360(float degrees) {
    float w = std::fmod(degrees, 360.0f);
    // fmod keeps the sign of its input, so -340 comes out as -340 and becomes 20 here.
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
    // From 350 to 10 the difference -340 wraps to 20, a turn ahead; from 10 to 350 it wraps to 340
    // and becomes -20.
    float d = wrap360(to - from);
    return d > 180.0f ? d - 360.0f : d;
}

bool handleRotation::isFront() const { return gameObject().name == frontHandle.name(); }

void handleRotation::itemDrag(bool) {
    const Camera* camera = Camera::main();
    if (!camera) return;
    Vec3 s = camera->worldToScreen(gameObject().position());
    Vec2 p = PointerRouter::get().pointerPosition();
    float phi = std::atan2(p.y - s.y, p.x - s.x) * 57.29578f;
    // With baseAngle 0 and the pointer straight above, phi is 90: the front handle aims at 90, a
    // nut handle at -90.
    float target = isFront() ? phi - baseAngle : -(phi - baseAngle);
    float current = wrap360(gameObject().eulerAngles().z);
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
    const Jolt* jolt = joltAt(handle.localScale().x);
    if (!jolt) {
        handle.setEulerAngles({0, 0, target});
        return;
    }
    Log::info(jolt->line);
    LaundryScene* room = GetVariables();
    GameObject* door = room ? room->BrokenDoor : nullptr;
    if (!door) return;
    feedback::step(*door);
    Tween turn = tweens::rotateBy(*door, {0, 0, jolt->degrees}, 0.3f).ease(Ease::OutBounce);
    // The third jolt is recognised by its address in kJolts, so the index must follow when rows
    // are added or moved.
    if (jolt == &kJolts[2]) turn.onComplete([room] { room->DropBrokenDoor(); });
}

void handleRotation::shrink(float target) {
    GameObject& handle = gameObject();
    Vec3 s = handle.localScale();
    handle.setLocalScale({s.x - kStep, s.y - kStep, 0});
    if (handle.localScale().x <= kTight) {
        if (LaundryScene* room = GetVariables()) room->ScrewsTightened(handle);
        return;
    }
    handle.setEulerAngles({0, 0, target});
}

}  // namespace game
