#include "game/rooms/laundry/handleRotation.h"

#include <cmath>

#include "game/rooms/laundry/LaundryScene.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"
#include "runtime/input/PointerRouter.h"
#include "runtime/physics/Collider.h"
#include "runtime/render/Camera.h"
#include "runtime/tween/Tween.h"

namespace game {

using namespace tt;

namespace {
constexpr float kStep = 0.01f;
constexpr float kTight = 0.28f;

bool within(float x, float low, float high) { return low <= x && x <= high; }

float wrap360(float degrees) {
    float w = std::fmod(degrees, 360.0f);
    return w < 0 ? w + 360.0f : w;
}
}  // namespace

void handleRotation::awake() {
    if (!gameObject().get<CircleCollider2D>()) gameObject().add<CircleCollider2D>();
}

void handleRotation::start() {
    if (GameObject* holder = engine().findIncludingInactive("LaundryScene")) GetVariables = holder->get<LaundryScene>();
}

float handleRotation::shortestTurn(float from, float to) {
    float d = wrap360(to - from);
    return d > 180.0f ? d - 360.0f : d;
}

bool handleRotation::isFront() const { return gameObject().name == "screwdriver front"; }

void handleRotation::onPointerDrag() {
    const Camera* camera = Camera::main();
    if (camera) {
        Vec3 s = camera->worldToScreen(gameObject().position());
        Vec2 p = PointerRouter::get().pointerPosition();
        float phi = std::atan2(p.y - s.y, p.x - s.x) * 57.29578f;
        float target = isFront() ? phi - baseAngle : -(phi - baseAngle);
        float current = wrap360(gameObject().eulerAngles().z);
        if (shortestTurn(current, target) > 0) {
            if (isFront())
                grow(target);
            else
                shrink(target);
        }
    }
    ActionMoveEvent.raise();
}

// The screw loosens: three scale windows jolt the door further each time; after the third the door drops.
void handleRotation::grow(float target) {
    GameObject& handle = gameObject();
    Vec3 s = handle.localScale();
    handle.setLocalScale({s.x + kStep, s.y + kStep, 0});
    float x = handle.localScale().x;
    GameObject* door = GetVariables ? GetVariables->BrokenDoor : nullptr;
    if (within(x, 0.5f, 0.51f)) {
        Log::info("1st condition");
        if (door) tweens::rotateBy(*door, {0, 0, 4}, 0.3f).ease(Ease::OutBounce);
    } else if (within(x, 0.6f, 0.61f)) {
        Log::info("2nd condition");
        if (door) tweens::rotateBy(*door, {0, 0, 8}, 0.3f).ease(Ease::OutBounce);
    } else if (within(x, 0.7f, 0.71f)) {
        Log::info("3rd condition");
        LaundryScene* room = GetVariables;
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
    if (handle.localScale().x <= kTight) {
        if (GetVariables) GetVariables->ScrewsTightened(handle);
        return;
    }
    handle.setEulerAngles({0, 0, target});
}

}  // namespace game
