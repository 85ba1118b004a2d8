/*
 * Turns raw mouse, touch and back-key events into one latched state per frame. The feeding calls
 * only queue an event and tell the observer; frame() clears the last frame's edges, applies what
 * it can in arrival order and keeps the rest queued. The primary finger drives the mouse through
 * setMouse, so touch and mouse share changed_, the set that limits each key to one press or
 * release per frame.
 */
#include "runtime/input/Input.h"

#include <algorithm>

namespace tt {
namespace {
bool over(const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }
}  // namespace

void Input::mouseDown(Vec2 p) { queue({Kind::MouseDown, kMouseKey, p}, Raw::Down); }
void Input::mouseMove(Vec2 p) { queue({Kind::MouseMove, kMouseKey, p}, Raw::Move); }
void Input::mouseUp(Vec2 p) { queue({Kind::MouseUp, kMouseKey, p}, Raw::Up); }
void Input::touchDown(int finger, Vec2 p) { queue({Kind::TouchDown, finger, p}, Raw::Down); }
void Input::touchMove(int finger, Vec2 p) { queue({Kind::TouchMove, finger, p}, Raw::Move); }
void Input::touchUp(int finger, Vec2 p) { queue({Kind::TouchUp, finger, p}, Raw::Up); }
void Input::backKey() { queue({Kind::Back, kBackKey, {}}, Raw::Back); }

void Input::queue(const Event& e, Raw raw) {
    queue_.push_back(e);
    if (observer) observer(raw, e.finger, e.position);
}

bool Input::mouseButton() const { return mouseHeld_; }
bool Input::mouseButtonDown() const { return mouseWentDown_; }
bool Input::mouseButtonUp() const { return mouseWentUp_; }
Vec2 Input::mousePosition() const { return pointer_; }
// The vectors are rewritten by frame(), so the reference should not be kept across frames.
const std::vector<Touch>& Input::touches() const { return multiTouchEnabled ? touches_ : primaryTouch_; }
bool Input::backKeyDown() const { return back_; }

Input& Input::get() {
    Engine& e = engine();
    if (auto* input = e.system<Input>()) return *input;
    return static_cast<Input&>(e.addSystem(Phase::Input, std::make_unique<Input>()));
}

void Input::frame() {
    // Touches that lifted last frame stayed listed so the game could see Ended. They go before new
    // events are applied, which frees the primary role for a waiting finger.
    std::erase_if(touches_, [&](const Touch& t) {
        if (over(t) && primaryFinger_ == t.fingerId) primaryFinger_.reset();
        return over(t);
    });
    for (Touch& t : touches_) t.phase = TouchPhase::Stationary;
    mouseWentDown_ = mouseWentUp_ = mouseMoved_ = back_ = false;
    changed_.clear();

    // An event that must wait holds back every later event of the same pointer, keeping their order.
    std::set<int> waiting;
    std::vector<Event> later;
    // If finger 0 goes down and up within one frame, the down is applied and puts 0 in changed_;
    // the up is refused and moves to later. A further move of finger 0 waits behind it, while
    // finger 1 carries on.
    for (const Event& e : queue_) {
        if (waiting.count(e.finger) || !apply(e)) {
            waiting.insert(e.finger);
            later.push_back(e);
        }
    }
    queue_ = std::move(later);

    // Rebuilt after the events, because it holds copies that must match this frame's positions and
    // phases.
    primaryTouch_.clear();
    for (const Touch& t : touches_)
        if (primaryFinger_ == t.fingerId) primaryTouch_.push_back(t);
}

bool Input::apply(const Event& e) {
    switch (e.kind) {
        case Kind::MouseDown:
        case Kind::MouseMove:
        case Kind::MouseUp: return applyMouse(e);
        case Kind::TouchDown:
        case Kind::TouchMove:
        case Kind::TouchUp: return applyTouch(e);
        case Kind::Back:
            if (changed_.count(kBackKey)) return false;
            changed_.insert(kBackKey);
            // The key is used up even when the taker claims it; the game just does not see it.
            back_ = !(backKeyTaker_ && backKeyTaker_());
            return true;
    }
    return true;
}

// A change of position alone returns before changed_ is touched, so many moves can collapse into
// one frame, with the last position winning.
void Input::setMouse(bool down, Vec2 p) {
    if (pointer_ != p) mouseMoved_ = true;
    pointer_ = p;
    if (mouseHeld_ == down) return;
    mouseHeld_ = down;
    (down ? mouseWentDown_ : mouseWentUp_) = true;
    changed_.insert(kMouseKey);
}

bool Input::applyMouse(const Event& e) {
    if (e.kind != Kind::MouseMove && changed_.count(kMouseKey)) return false;
    // A move passes the current held state back in, so the button stays as it was.
    setMouse(e.kind == Kind::MouseMove ? mouseHeld_ : e.kind == Kind::MouseDown, e.position);
    return true;
}

// Skips ended touches, so an id whose lift is still listed counts as not down. The pointer goes
// into touches_ and does not survive a push_back.
Touch* Input::liveTouch(int finger) {
    for (Touch& t : touches_)
        if (t.fingerId == finger && !over(t)) return &t;
    return nullptr;
}

bool Input::applyTouch(const Event& e) {
    const int finger = e.finger;
    Touch* t = liveTouch(finger);
    // A finger already down is primary if it holds the role; a new one is primary only when nobody
    // does.
    const bool primary = t ? primaryFinger_ == finger : !primaryFinger_;
    // A second down for a finger that is already down is treated as a move.
    if (e.kind == Kind::TouchMove || (e.kind == Kind::TouchDown && t)) {
        if (!t) return true;  // a finger that is not down
        // Only Stationary rises to Moved, so Began stays visible even when the finger moves in the
        // frame of its press.
        if (t->position != e.position && t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
        t->position = e.position;
        if (primary) setMouse(mouseHeld_, e.position);
        return true;
    }
    // The primary finger also waits for the mouse key, since its press or release changes the
    // mouse button too.
    if (changed_.count(finger) || (primary && changed_.count(kMouseKey))) return false;
    if (e.kind == Kind::TouchDown) {
        // While the finger that drove the mouse is lifting, a new one waits a frame to take over.
        if (primaryFinger_ && !liveTouch(*primaryFinger_)) return false;
        touches_.push_back({finger, e.position, TouchPhase::Began});
        if (primary) primaryFinger_ = finger;
    } else {
        // A release of a finger that is not down is consumed without effect; returning false would
        // keep it queued.
        if (!t) return true;
        t->phase = TouchPhase::Ended;
        t->position = e.position;
    }
    changed_.insert(finger);
    if (primary) setMouse(e.kind == Kind::TouchDown, e.position);
    return true;
}

std::vector<Pointer> Input::pointers() const {
    std::vector<Pointer> out;
    if (mouseWentDown_ || mouseWentUp_ || mouseHeld_) {
        // changed_ keeps a press and a release out of the same frame, so the order of these tests
        // hides neither. The primary touch is reported here as the mouse and left out of the loop
        // below.
        TouchPhase phase = mouseWentDown_ ? TouchPhase::Began
                           : mouseWentUp_ ? TouchPhase::Ended
                           : mouseMoved_  ? TouchPhase::Moved
                                          : TouchPhase::Stationary;
        out.push_back({kMouseKey, pointer_, phase});
    }
    if (multiTouchEnabled)
        for (const Touch& t : touches_)
            if (primaryFinger_ != t.fingerId) out.push_back({t.fingerId, t.position, t.phase});
    return out;
}

}  // namespace tt
