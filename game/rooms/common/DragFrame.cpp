#include "game/rooms/common/DragFrame.h"

#include <algorithm>

#include "game/rooms/common/CueEffects.h"
#include "game/rooms/common/Feedback.h"
#include "game/rooms/common/RoomController.h"
#include "game/rooms/common/RoomHelpers.h"
#include "game/rooms/common/StepCues.h"
#include "game/rooms/common/Targets.h"
#include "game/shell/GameManager.h"
#include "runtime/core/Engine.h"
#include "runtime/input/Input.h"
#include "runtime/input/PointerRouter.h"
#include "runtime/physics/Collider.h"
#include "runtime/physics/Rigidbody.h"
#include "runtime/render/Camera.h"
#include "runtime/render/Sprite.h"
#include "runtime/tween/NamedTweens.h"

namespace game {

using namespace tt;

void DragFrame::awake() {
    // A collider of the right kind that is already on the object is kept, so its own size stays in
    // force.
    if (variation_.collider == DragCollider::Circle) {
        if (!gameObject().get<CircleCollider2D>()) gameObject().add<CircleCollider2D>();
    } else if (!gameObject().get<BoxCollider>()) {
        gameObject().add<BoxCollider>();  // covers the sprite
    }
}

void DragFrame::start() {
    // The order to restore on release is read once here, so a change made later is undone by a
    // release with restoreSortOrder.
    if (auto* sprite = gameObject().get<Sprite>()) sortorder = sprite->sortingOrder;
    if (GameObject* holder = ObjectName(names, variation_.controllerName).findIncludingInactive())
        controller_ = holder->get<RoomController>();
    if (variation_.returnPoint == ReturnPoint::AtStart) pos = gameObject().position();
    r = gameObject().get<Rigidbody>();
    Temp = 0;
}

void DragFrame::onEnable() {
    if (StepCues* cues = StepCues::current()) cues->usable(gameObject());
}

// Switched off mid-drag, the press is over: the next press of the same finger is a new one.
void DragFrame::onDisable() {
    holding_ = false;
    stopWorkSound();
    restoreAlpha();
    if (StepCues* cues = StepCues::current()) cues->done(gameObject());
}

bool DragFrame::inArea(float left, float right, float bottom, float top) const {
    // The edges are exclusive: an item exactly on left or top is outside.
    Vec3 p = gameObject().position();
    return left < p.x && p.x < right && bottom < p.y && p.y < top;
}

// The pointer whose press this is: with several fingers down, the mouse position is the first finger's.
Vec3 DragFrame::pointerWorld() const {
    Camera* camera = Camera::main();
    Vec2 p = PointerRouter::get().pointerPosition();
    // Press and drag use the same screenPoint.z as depth, which keeps offset valid between them.
    // Without a camera the raw screen position is returned.
    return camera ? camera->screenToWorld({p.x, p.y, screenPoint.z}) : Vec3{p.x, p.y, 0};
}

// A press that was dropped without a release (its collider left the world) no longer holds the item.
bool DragFrame::held() const { return holding_ && PointerRouter::get().pressedBy(finger_) == &gameObject(); }

bool DragFrame::fromHoldingFinger() const { return holding_ && PointerRouter::get().routingFinger() == finger_; }

namespace {
bool takesVoice(const DragVariation& v, const GameObject& item) {
    if (v.pressVoices <= 0) return false;
    auto named = [&](const std::string& n) { return n == item.name || n == item.tag; };
    // An empty list lets every item speak; otherwise one entry must equal the item's name or its
    // tag.
    return v.voiceItems.empty() || std::any_of(v.voiceItems.begin(), v.voiceItems.end(), named);
}
}  // namespace

void DragFrame::onPointerDown() {
    if (held()) return;  // a second finger on an item already being dragged
    holding_ = true;
    finger_ = PointerRouter::get().routingFinger();
    if (!variation_.isDragGate || GameManager::Instance().isDrag) {
        bool voice = takesVoice(variation_, gameObject());
        if (voice && variation_.voiceBeforeOffset) feedback::pressVoice(variation_.pressVoices);
        offset = gameObject().position() - pointerWorld();
        if (variation_.returnPoint == ReturnPoint::AtPress) pos = gameObject().position();
        if (voice && !variation_.voiceBeforeOffset) feedback::pressVoice(variation_.pressVoices);
        if (!variation_.pressSound.empty()) tt::SoundName(names, variation_.pressSound).play();
        if (variation_.sortOrder50OnPress)
            if (auto* sprite = gameObject().get<Sprite>()) sprite->sortingOrder = 50;
        if (StepCues* cues = StepCues::current()) cues->pressed(gameObject());
        itemPress();
    }
    ActionDownEvent.raise();
}

void DragFrame::follow() {
    Vec3 p = pointerWorld();
    gameObject().setPosition({p.x + offset.x, p.y + offset.y, 0});
}

// The body is pushed only while the pointer is to the item's right; otherwise it is held still.
void DragFrame::pushRightward() {
    if (!r) return;
    Vec3 target = pointerWorld() + offset;
    Vec3 at = gameObject().position();
    if (at.x < target.x) {
        r->isKinematic = false;
        // Sums the body's speed from before it is replaced below; the wheels turn by that sum, so
        // a total of 10 gives -60 degrees.
        Temp += r->velocity.x;
        // Twice the remaining gap, so the body slows as it nears the pointer: a gap of 3 gives a
        // speed of 6.
        r->velocity = (target - at) * 2;
        for (int wheel = 0; wheel < 2; ++wheel)
            if (GameObject* w = gameObject().child(wheel)) w->setLocalEulerAngles({0, 0, Temp * -6});
    } else {
        r->isKinematic = true;
    }
}

// A frame counts only when the item moved since myPos was taken; the frame after a counted one
// takes a new myPos, so steady movement counts every second frame and rest counts none.
bool DragFrame::movementGateCounts() {
    Vec3 local = gameObject().localPosition();
    if (flag1 == 0) {
        myPos = local;
        flag1 = 1;
    }
    // A squared length, so the threshold is a distance of 0.00001. Right after myPos is taken the
    // difference is zero, which is why that frame does not count.
    if ((myPos - local).sqrMagnitude() >= 1e-10f) flag1 = 0;
    return flag1 == 0;
}

void DragFrame::onPointerDrag() {
    if (!fromHoldingFinger()) return;
    if (!variation_.isDragGate || GameManager::Instance().isDrag) {
        if (variation_.following == Following::Offset) follow();
        if (variation_.following == Following::RigidBodyRightward) pushRightward();
        bool counts = variation_.movementGate ? movementGateCounts() : true;
        workedThisFrame_ = false;
        itemDrag(counts);
        if (!isDestroyed() && enabled()) {  // not retired by its own success
            restWorkSound();
            seeThroughOverTarget();
        }
    }
    ActionMoveEvent.raise();
}

void DragFrame::onPointerUp() {
    if (!fromHoldingFinger()) return;
    holding_ = false;
    if (!variation_.isDragGate || GameManager::Instance().isDrag) {
        if (variation_.showCursorOnRelease) Input::get().cursorVisible = true;
        if (variation_.returnPoint != ReturnPoint::None) gameObject().setPosition(pos);
        if (variation_.restoreSortOrder)
            if (auto* sprite = gameObject().get<Sprite>()) sprite->sortingOrder = sortorder;
        if (!variation_.pressSound.empty()) tt::SoundName(names, variation_.pressSound).stop();
        if (variation_.following == Following::RigidBodyRightward && r) r->velocity = {0, 0, 0};
        stopWorkSound();
        restoreAlpha();
        itemRelease();
    }
    ActionUpEvent.raise();
}

namespace {
constexpr float kWorkSoundRest = 0.25f;  // seconds without work before a tool's loop stops
}  // namespace

void DragFrame::workSound(const SoundName& loop) {
    if (workLoop_ && workLoop_->name() != loop.name()) stopWorkSound();
    workLoop_ = loop;
    workedThisFrame_ = true;
    restingFor_ = 0;
    if (!loop.isPlaying()) loop.play();
}

void DragFrame::restWorkSound() {
    if (!workLoop_ || workedThisFrame_) return;
    restingFor_ += engine().time().deltaTime;
    if (restingFor_ > kWorkSoundRest) stopWorkSound();
}

void DragFrame::stopWorkSound() {
    if (!workLoop_) return;
    if (workLoop_->isPlaying()) workLoop_->stop();
    workLoop_.reset();
}

// A rubbing tool over its target is drawn see-through, so the stain it works on stays in sight.
void DragFrame::seeThroughOverTarget() {
    const Tool* tool = gameObject().get<Tool>();
    if (!tool || tool->seeThrough >= 1) return;
    if (!reachesTarget(gameObject())) {
        restoreAlpha();
        return;
    }
    if (!alphaAtPress_) alphaAtPress_ = alphaOf(&gameObject());
    setAlpha(&gameObject(), std::min(*alphaAtPress_, tool->seeThrough));
}

void DragFrame::restoreAlpha() {
    if (!alphaAtPress_) return;
    setAlpha(&gameObject(), *alphaAtPress_);
    alphaAtPress_.reset();
}

void retire(GameObject& item, bool withPulse) {
    bool circle = false;
    if (auto* drag = item.get<DragFrame>()) {
        // Read before the drag is removed, since the variation belongs to it. An item without a
        // DragFrame is treated as having a box.
        circle = drag->variation().collider == DragCollider::Circle;
        item.remove(*drag);
    }
    if (circle) {
        if (auto* c = item.get<CircleCollider2D>()) item.remove(*c);
    } else if (auto* box = item.get<BoxCollider>()) {
        item.remove(*box);
    }
    if (withPulse) {
        if (auto* pulse = item.get<ScaleBtnEffect>()) item.remove(*pulse);
        NamedTweens::stop(item);
    }
}

// Pausing keeps the tweens for resumePulse, whereas retire stops them for good.
void pausePulse(GameObject& item) { NamedTweens::pause(item); }
void resumePulse(GameObject& item) { NamedTweens::resume(item); }

}  // namespace game
