#include "game/rooms/common/StepCues.h"

#include <algorithm>
#include <cmath>

#include "game/rooms/common/CueEffects.h"
#include "game/rooms/common/RoomHelpers.h"
#include "game/rooms/common/Targets.h"
#include "game/shell/GameManager.h"
#include "game/ui/TapButton.h"
#include "runtime/core/Engine.h"
#include "runtime/input/Input.h"
#include "runtime/physics/Collider.h"
#include "runtime/render/Camera.h"
#include "runtime/tween/NamedTweens.h"
#include "runtime/tween/Tween.h"

namespace game {

using namespace tt;

namespace {
const Object cueArrow{StepCues::names, "cuearrow"};
const Object cueHand{StepCues::names, "cuehand"};

StepCues* active = nullptr;

// Rides on an object cued for a tap, so the cues forget it if the object goes.
class TapCueMark : public Component {
protected:
    void onDestroy() override {
        if (active) active->forgetTap(gameObject());
    }
};

constexpr float kPulseAfter = 0.1f;  // lets a room give the tool its own pulse first
constexpr float kPulseScale = 1.1f;
constexpr float kHintLength = 2;
constexpr float kFadeIn = 0.3f, kFadeOut = 0.4f;
constexpr float kTwoPi = 6.2831853f;

float smooth(float t) {
    t = std::clamp(t, 0.f, 1.f);
    return t * t * (3 - 2 * t);
}

Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }

// Where a gesture on the object lands: its area's middle, or its picture's.
Vec3 spotOf(const GameObject& o) {
    if (auto area = areaOf(o)) return {area->center().x, area->center().y, 0};
    return pictureCentre(o);
}

// The room already points at the target: its tool's own arrow shows, or an arrow on the target does.
bool roomPointsAt(const Tool& tool, const GameObject& target) {
    if (tool.arrow && alphaOf(tool.arrow) > 0) return true;
    for (const auto& child : target.children())
        if (child->get<DownArrowEffect>() && child->activeInHierarchy() && alphaOf(child.get()) > 0) return true;
    return false;
}

bool tappable(const GameObject& o) {
    if (!o.activeInHierarchy()) return false;
    const TapButton* button = o.get<TapButton>();
    const BoxCollider* box = o.get<BoxCollider>();
    return button && button->enabled() && (!box || box->enabled());
}

// The hand's fingertip and opacity `t` seconds into a gesture.
struct HandPose {
    Vec3 at;
    float alpha;
};

HandPose gesturePose(const std::string& gesture, Vec3 from, Vec3 to, float t) {
    const float alpha = std::min({1.f, t / kFadeIn, (kHintLength - t) / kFadeOut});
    const float moving = smooth((t - kFadeIn) / (kHintLength - kFadeIn - kFadeOut));
    if (gesture == "rub") {  // carried from the tool to the target, then rubbed to and fro there
        constexpr float kCarry = 0.45f;
        if (moving < kCarry) return {lerp(from, to, smooth(moving / kCarry)), alpha};
        return {to + Vec3{0.4f * std::sin((moving - kCarry) / (1 - kCarry) * kTwoPi * 2), 0, 0}, alpha};
    }
    if (gesture == "turn")
        return {to + Vec3{0.45f * std::cos(moving * kTwoPi), 0.45f * std::sin(moving * kTwoPi), 0}, alpha};
    if (gesture == "tap") return {to + Vec3{0, 0.25f * std::abs(std::sin(moving * kTwoPi)), 0}, alpha};
    return {lerp(from, to, moving), alpha};
}
}  // namespace

StepCues* StepCues::current() { return active; }

void StepCues::awake() { active = this; }

void StepCues::onDestroy() {
    if (active == this) active = nullptr;
}

void StepCues::begin() {
    playing_ = true;
    // The gesture only shows the way: a resting room draws it at the pace of its other decorations.
    if (GameObject* hand = cueHand.findIfAny()) hand->decoration = true;
    progress();
}

void StepCues::end() {
    playing_ = false;
    for (Step& step : steps_) stopPulse(step);
    steps_.clear();
    hideHint();
    if (GameObject* arrow = cueArrow.findIfAny()) setAlpha(arrow->child(0), 0);
    arrowShown_ = false;
}

StepCues::Step* StepCues::find(const GameObject& object) {
    auto it = std::find_if(steps_.begin(), steps_.end(), [&](const Step& s) { return s.object == &object; });
    return it == steps_.end() ? nullptr : &*it;
}

void StepCues::forget(const GameObject& object) {
    if (hintFor_ == &object) hideHint();
    std::erase_if(steps_, [&](const Step& s) { return s.object == &object; });
}

void StepCues::usable(GameObject& tool) {
    forget(tool);
    steps_.push_back({.object = &tool});
    progress();
}

void StepCues::pressed(GameObject& tool) {
    if (Step* step = find(tool)) {
        step->pressed = true;
        stopPulse(*step);
    }
    if (hintFor_ == &tool) hideHint();
}

void StepCues::done(GameObject& tool) {
    if (Step* step = find(tool)) {
        stopPulse(*step);
        forget(tool);
        progress();
    }
}

void StepCues::tapNext(GameObject& object) {
    forget(object);
    if (!object.get<TapCueMark>()) object.add<TapCueMark>();
    steps_.push_back({.object = &object, .tap = true});
    progress();
}

void StepCues::forgetTap(const GameObject& object) { forget(object); }

void StepCues::progress() {
    idle_ = 0;
    nextHint_ = kFirstHint;
    hideHint();
}

// A tool the room pulses itself (a cue behaviour or its own tweens) keeps that pulse; one the room
// is still moving or growing is decided once it stands still.
void StepCues::decidePulse(Step& step) {
    GameObject& o = *step.object;
    if (tweens::isTweening(o)) return;  // still growing or sliding in: its scale is not its own yet
    step.pulseDecided = true;
    if (step.tap || step.pressed || o.get<ScaleBtnEffect>() || NamedTweens::count(o) > 0) return;
    step.ourPulse = true;
    step.restScale = o.localScale();
    NamedTweens::scaleTo(o, {.x = step.restScale.x * kPulseScale,
                             .y = step.restScale.y * kPulseScale,
                             .time = 0.5f,
                             .easeType = Ease::InOutSine,
                             .loopType = NamedTweens::LoopType::PingPong});
}

void StepCues::stopPulse(Step& step) {
    if (!step.ourPulse) return;
    step.ourPulse = false;
    NamedTweens::stop(*step.object);
    step.object->setLocalScale(step.restScale);
}

void StepCues::dropFinishedTaps() {
    std::vector<GameObject*> tapped;
    for (const Step& s : steps_)
        if (s.tap && !tappable(*s.object)) tapped.push_back(s.object);
    for (GameObject* o : tapped) {
        forget(*o);
        progress();
    }
}

bool StepCues::resting() const {
    return !playing_ || !GameManager::Instance().isDrag || engine().time().timeScale == 0;
}

void StepCues::update() {
    const float dt = engine().time().deltaTime;
    dropFinishedTaps();
    for (Step& step : steps_) {
        step.age += dt;
        if (playing_ && !step.pulseDecided && step.age >= kPulseAfter) decidePulse(step);
    }
    showArrow();
    showHint(dt);
}

// Over the target of the newest tool pressed at least once, unless the room points at it itself.
void StepCues::showArrow() {
    const GameObject* target = nullptr;
    const Tool* tool = nullptr;
    for (auto it = steps_.rbegin(); it != steps_.rend() && !target; ++it) {
        if (it->tap || !it->pressed) continue;
        tool = it->object->get<Tool>();
        target = tool ? tool->target : nullptr;
    }
    std::optional<Bounds> area = target ? areaOf(*target) : std::nullopt;
    const bool show = area && !roomPointsAt(*tool, *target) && !resting();
    if (!show && !arrowShown_) return;
    GameObject* arrow = cueArrow.findIfAny();
    if (!arrow) return;
    arrowShown_ = show;
    setAlpha(arrow->child(0), show ? 1 : 0);
    if (!show) return;
    float top = area->max.y;
    if (Camera* camera = Camera::main()) top = std::min(top, camera->viewBounds().max.y - 1.2f);
    const Vec3 at{area->center().x, top, 0};
    if ((arrow->position() - at).sqrMagnitude() > 1e-8f) arrow->setPosition(at);
}

// The newest step the hand can show: a tap, or a tool with a target.
const StepCues::Step* StepCues::hintStep() const {
    for (auto it = steps_.rbegin(); it != steps_.rend(); ++it)
        if (it->tap || targetOf(*it->object)) return &*it;
    return nullptr;
}

void StepCues::showHint(float dt) {
    if (resting()) {
        hideHint();
        return;
    }
    idle_ += dt;
    if (!hintShowing()) {
        if (idle_ < nextHint_ || Input::get().mouseButton() || !hintStep()) return;
        nextHint_ += kHintAgain;
        hintFor_ = hintStep()->object;
        hintTime_ = 0;
    }
    GameObject* hand = cueHand.findIfAny();
    const Step* step = find(*hintFor_);
    if (!hand || !step || hintTime_ > kHintLength) {
        hideHint();
        return;
    }
    const Tool* tool = hintFor_->get<Tool>();
    const GameObject* target = step->tap ? hintFor_ : targetOf(*hintFor_);
    if (!target) {  // the room took the tool's target away mid-gesture
        hideHint();
        return;
    }
    const std::string gesture = step->tap ? "tap" : tool->gesture;
    const HandPose pose = gesturePose(gesture, pictureCentre(*hintFor_), spotOf(*target), hintTime_);
    hand->setPosition({pose.at.x, pose.at.y, 0});
    setAlpha(hand->child(0), pose.alpha);
    hintTime_ += dt;
}

void StepCues::hideHint() {
    if (hintTime_ < 0) return;
    hintTime_ = -1;
    hintFor_ = nullptr;
    if (GameObject* hand = cueHand.findIfAny()) setAlpha(hand->child(0), 0);
}

void cueTap(GameObject* object) {
    if (StepCues* cues = StepCues::current(); cues && object) cues->tapNext(*object);
}

}  // namespace game
