/*
 * Plays animation states on game objects. Each frame the system advances every animator that is
 * enabled: the clip time moves on, the pose for the new time is written to the targets, and then
 * the handlers of the events passed are called. A handler may itself start, stop or disable
 * playback, so the fields are updated before the calls, and a generation counter tells the running
 * loop that its state is out of date. The values found before animating are kept, and rebind()
 * writes them back.
 */
#include "runtime/render/Animator.h"

#include <cmath>

#include "runtime/core/GameObject.h"
#include "runtime/core/Log.h"
#include "runtime/render/Sprite.h"

namespace tt {
namespace {

// A stalled frame must not replay a short loop thousands of times.
constexpr int kMaxLoopsPerFrame = 100;

// Returns a reference so callers can write through it; any index above 1 means z.
float& channel(Vec3& v, int i) { return i == 0 ? v.x : i == 1 ? v.y : v.z; }
float& channel(Color& c, int i) { return i == 0 ? c.r : i == 1 ? c.g : i == 2 ? c.b : c.a; }

bool needsSprite(AnimatedProperty p) { return p == AnimatedProperty::Color || p == AnimatedProperty::Picture; }

}  // namespace

// Only sets up the playback; the first pose is written by the next advance(). An unknown name
// leaves the current playback running.
void Animator::play(const std::string& state) {
    if (!hasState(state)) {
        Log::warning("animator on \"" + gameObject().path() + "\" has no state \"" + state + "\"");
        return;
    }
    current_ = state;
    time_ = 0;
    cycles_ = 0;
    playing_ = true;
    atStart_ = true;
    // Counts restarts of the same state too, which comparing state names would miss.
    ++generation_;
}

bool Animator::loopsForEver() const {
    const AnimationState* state = states.find(current_);
    return playing_ && state && state->loop && isActiveAndEnabled();
}

float Animator::normalizedTime() const {
    const AnimationState* s = states.find(current_);
    if (!s) return 0;
    // Avoids dividing by a zero length. Otherwise 3 finished loops and 0.5 s into a 2 s clip give
    // 3.25.
    if (s->length <= 0) return playing_ ? 0 : 1;
    return static_cast<float>(cycles_) + time_ / s->length;
}

// Targets that can't be found now are skipped. The current state's name stays, but nothing
// advances until the next play().
void Animator::rebind() {
    for (const PoseValue& pose : initialPose_) {
        GameObject* o = target(pose.path);
        if (!o) continue;
        switch (pose.property) {
            case AnimatedProperty::Position: o->setLocalPosition(pose.vector); break;
            case AnimatedProperty::Rotation: o->setLocalEulerAngles(pose.vector); break;
            case AnimatedProperty::Scale: o->setLocalScale(pose.vector); break;
            case AnimatedProperty::Active: o->setActive(pose.active); break;
            case AnimatedProperty::Color:
                if (Sprite* s = o->get<Sprite>()) s->color = pose.color;
                break;
            case AnimatedProperty::Picture:
                if (Sprite* s = o->get<Sprite>()) s->image = pose.picture;
                break;
        }
    }
    playing_ = false;
    time_ = 0;
    cycles_ = 0;
    atStart_ = false;
    ++generation_;
}

void Animator::advance(float dt) {
    if (!playing_) return;
    const AnimationState* s = states.find(current_);
    // The states are public and may have changed since play(), so the name is looked up on each
    // step.
    if (!s) {
        playing_ = false;
        return;
    }
    float from = time_;
    float to = from + dt * s->speed;
    bool includeFrom = atStart_;
    // Cleared before any handler runs, so that a play() inside a handler can set it again.
    atStart_ = false;
    if (!s->loop) {
        bool ended = to >= s->length;
        time_ = std::min(to, s->length);
        // Also done before the events: a handler at the end of the clip may call play(), and that
        // must not be undone here.
        if (ended) playing_ = false;
        applyPose(*s, time_);
        fireEvents(*s, from, time_, includeFrom);
        return;
    }
    // With length 2, from = 1.5 and to = 4.5 there are 2 loops and the new time is 0.5. Events
    // then fire for 1.5 to 2, for 0 to 2 and for 0 to 0.5. The cap limits the event passes and the
    // cycle count, not the new time.
    int loops = static_cast<int>(std::min(std::floor(to / s->length), static_cast<float>(kMaxLoopsPerFrame)));
    time_ = std::fmod(to, s->length);
    cycles_ += loops;
    // Only the final pose is written, and before the events, so handlers see the objects where
    // this frame leaves them.
    applyPose(*s, time_);
    for (int i = 0; i < loops; ++i) {
        if (!fireEvents(*s, from, s->length, includeFrom)) return;
        from = 0;
        // Each new pass includes its start, otherwise an event at 0 s would fire only in the first
        // loop.
        includeFrom = true;
    }
    fireEvents(*s, from, time_, includeFrom);
}

bool Animator::fireEvents(const AnimationState& state, float from, float to, bool includeFrom) {
    const unsigned generation = generation_;
    for (const AnimationEvent& e : state.events) {
        // Leaving out `from` keeps an event from firing twice: one at 0.5 s fires in the step from
        // 0.4 to 0.5, not in the step from 0.5 to 0.6.
        bool due = e.time <= to && (e.time > from || (includeFrom && e.time >= from));
        if (!due) continue;
        gameObject().send(e.handler, e.arg);
        // Checked after each call and before the next event is read, since the handler may have
        // made this pass obsolete.
        if (generation != generation_ || isDestroyed() || !isActiveAndEnabled()) return false;
    }
    return true;
}

GameObject* Animator::target(const std::string& path) const {
    return path.empty() ? &gameObject() : gameObject().findChild(path);
}

void Animator::recordPose(const AnimationTrack& track, GameObject& o) {
    // The first record wins, so values already changed by an animation never replace the original
    // ones. Tracks for position.x and position.y share one record with the whole vector.
    for (const PoseValue& p : initialPose_)
        if (p.path == track.path && p.property == track.property) return;
    PoseValue pose{track.path, track.property, {}, {}, o.activeSelf(), {}};
    switch (track.property) {
        case AnimatedProperty::Position: pose.vector = o.localPosition(); break;
        case AnimatedProperty::Rotation: pose.vector = o.localEulerAngles(); break;
        case AnimatedProperty::Scale: pose.vector = o.localScale(); break;
        case AnimatedProperty::Active: break;
        case AnimatedProperty::Color:
        case AnimatedProperty::Picture: {
            Sprite* s = o.get<Sprite>();
            // Nothing is stored without a sprite, so a later call can still record one that is
            // added afterwards.
            if (!s) return;
            pose.color = s->color;
            pose.picture = s->image;
            break;
        }
    }
    initialPose_.push_back(std::move(pose));
}

void Animator::applyPose(const AnimationState& state, float t) {
    for (const AnimationTrack& track : state.tracks) {
        GameObject* o = target(track.path);
        if (!o) continue;
        // Catches targets that did not exist in awake(), just before their first change; for the
        // others it does nothing.
        recordPose(track, *o);
        float v[4];
        track.sample(t, v);
        const std::size_t n = track.channels.size();
        switch (track.property) {
            case AnimatedProperty::Position: {
                // Starts from the current value, so channels the track doesn't name keep what they
                // have.
                Vec3 p = o->localPosition();
                for (std::size_t i = 0; i < n; ++i) channel(p, track.channels[i]) = v[i];
                o->setLocalPosition(p);
                break;
            }
            case AnimatedProperty::Rotation: {
                Vec3 e = o->localEulerAngles();
                for (std::size_t i = 0; i < n; ++i) channel(e, track.channels[i]) = v[i];
                o->setLocalEulerAngles(e);
                break;
            }
            case AnimatedProperty::Scale: {
                Vec3 sc = o->localScale();
                for (std::size_t i = 0; i < n; ++i) channel(sc, track.channels[i]) = v[i];
                o->setLocalScale(sc);
                break;
            }
            case AnimatedProperty::Color:
                if (Sprite* s = o->get<Sprite>())
                    for (std::size_t i = 0; i < n; ++i) channel(s->color, track.channels[i]) = v[i];
                break;
            case AnimatedProperty::Active: o->setActive(v[0] > 0.5f); break;
            case AnimatedProperty::Picture:
                if (Sprite* s = o->get<Sprite>()) s->image = track.pictureAt(t);
                break;
        }
    }
}

// The pose is recorded before the default state first plays, so rebind() can return to it.
void Animator::awake() {
    // Goes through all states, not just the default one, so rebind() also covers those played
    // later. A warning stops nothing, because targets are looked up again for each pose.
    for (auto& [name, state] : states.byName)
        for (const AnimationTrack& track : state.tracks) {
            GameObject* o = target(track.path);
            if (!o)
                Log::warning("animator on \"" + gameObject().path() + "\", state \"" + name + "\": no object \"" +
                             track.path + "\" below it");
            else if (needsSprite(track.property) && !o->get<Sprite>())
                Log::warning("animator on \"" + gameObject().path() + "\", state \"" + name + "\": \"" +
                             o->path() + "\" has no sprite to colour or change");
            else
                recordPose(track, *o);
        }
}

void Animator::onEnable() {
    // Without a default state, playback goes on from where disabling left it.
    if (!defaultState.empty()) play(defaultState);
}

// Ends a running event pass even if the handler enables the animator again before it returns.
void Animator::onDisable() { ++generation_; }

void Animator::attach() {
    Component::attach();
    engine().roster<Animator>().add(this);
}

void Animator::detach() {
    engine().roster<Animator>().remove(this);
    Component::detach();
}

void AnimatorSystem::frame() {
    const float dt = engine().time().deltaTime;
    // Works on a copy of the list, because handlers may add or remove animators during the loop;
    // one added now waits for the next frame.
    std::vector<Animator*> all = engine().roster<Animator>().items;
    for (Animator* a : all)
        if (!a->isDestroyed() && a->isActiveAndEnabled()) a->advance(dt);
}

}  // namespace tt
