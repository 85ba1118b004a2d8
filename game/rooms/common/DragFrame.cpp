#include "game/rooms/common/DragFrame.h"

#include "game/rooms/common/CueEffects.h"
#include "game/rooms/common/Feedback.h"
#include "game/rooms/common/RoomController.h"
#include "game/shell/GameManager.h"
#include "runtime/core/Engine.h"
#include "runtime/input/Input.h"
#include "runtime/input/PointerRouter.h"
#include "runtime/physics/Collider.h"
#include "runtime/render/Camera.h"
#include "runtime/render/Sprite.h"
#include "runtime/tween/NamedTweens.h"

namespace game {

using namespace tt;

void DragFrame::awake() {
    if (!gameObject().get<BoxCollider>()) gameObject().add<BoxCollider>();  // covers the sprite
}

void DragFrame::start() {
    if (auto* sprite = gameObject().get<Sprite>()) sortorder = sprite->sortingOrder;
    if (GameObject* holder = ObjectName(names, variation_.controllerName).findIncludingInactive())
        controller_ = holder->get<RoomController>();
    if (variation_.returnToStartPoint) pos = gameObject().position();
}

// The pointer whose press this is: with several fingers down, the mouse position is the first finger's.
Vec3 DragFrame::pointerWorld() const {
    Camera* camera = Camera::main();
    Vec2 p = PointerRouter::get().pointerPosition();
    return camera ? camera->screenToWorld({p.x, p.y, screenPoint.z}) : Vec3{p.x, p.y, 0};
}

void DragFrame::onPointerDown() {
    if (GameManager::Instance().isDrag) {
        bool voice = variation_.pressVoices > 0;
        if (voice && variation_.voiceBeforeOffset) feedback::pressVoice(variation_.pressVoices);
        offset = gameObject().position() - pointerWorld();
        if (!variation_.returnToStartPoint) pos = gameObject().position();
        if (voice && !variation_.voiceBeforeOffset) feedback::pressVoice(variation_.pressVoices);
        if (variation_.sortOrder50OnPress)
            if (auto* sprite = gameObject().get<Sprite>()) sprite->sortingOrder = 50;
        itemPress();
    }
    ActionDownEvent.raise();
}

void DragFrame::follow() {
    Vec3 p = pointerWorld();
    gameObject().setPosition({p.x + offset.x, p.y + offset.y, 0});
}

// A frame counts only when the item moved since myPos was taken; the frame after a counted one
// takes a new myPos, so steady movement counts every second frame and rest counts none.
bool DragFrame::movementGateCounts() {
    Vec3 local = gameObject().localPosition();
    if (flag1 == 0) {
        myPos = local;
        flag1 = 1;
    }
    if ((myPos - local).sqrMagnitude() >= 1e-10f) flag1 = 0;
    return flag1 == 0;
}

void DragFrame::onPointerDrag() {
    if (GameManager::Instance().isDrag) {
        follow();
        bool counts = variation_.movementGate ? movementGateCounts() : true;
        itemDrag(counts);
    }
    ActionMoveEvent.raise();
}

void DragFrame::onPointerUp() {
    if (GameManager::Instance().isDrag) {
        Input::get().cursorVisible = true;
        gameObject().setPosition(pos);
        if (auto* sprite = gameObject().get<Sprite>()) sprite->sortingOrder = sortorder;
        itemRelease();
    }
    ActionUpEvent.raise();
}

void retire(GameObject& item, bool withPulse) {
    if (auto* drag = item.get<DragFrame>()) item.remove(*drag);
    if (auto* box = item.get<BoxCollider>()) item.remove(*box);
    if (withPulse) {
        if (auto* pulse = item.get<ScaleBtnEffect>()) item.remove(*pulse);
        NamedTweens::stop(item);
    }
}

void pausePulse(GameObject& item) { NamedTweens::pause(item); }
void resumePulse(GameObject& item) { NamedTweens::resume(item); }

}  // namespace game
