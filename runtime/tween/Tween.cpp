/*
 * Builds the tweens of the main facility and the handle that steers them. The functions in tweens
 * pack a getter, a setter and a rule for the end value into a channel, and startTween hands it to
 * the TweenSystem runner. The start value is read, and the end worked out from it, only when the
 * tween starts. The handle keeps a weak pointer and goes through live() before it touches the
 * core. The object closures hold a plain reference, so the object must not go before its tween
 * does.
 */
#include "runtime/tween/Tween.h"

#include <cmath>

#include "runtime/core/Engine.h"
#include "runtime/tween/TweenSystems.h"

namespace tt {
namespace {

using detail::ValueChannel;

// Per axis, the angle nearest to `from` that shows the same orientation as `to` (whole turns off `to`).
Vec3 shortestTarget(Vec3 from, Vec3 to) {
    // Whole turns between the two are rounded and taken off: from 350 to 10 gives round(-0.94) =
    // -1, so the target becomes 370 and the way is 20 degrees instead of 340.
    auto closest = [](float f, float t) { return t - 360 * std::round((t - f) / 360); };
    return {closest(from.x, to.x), closest(from.y, to.y), closest(from.z, to.z)};
}

Tween vectorTween(GameObject& o, std::function<Vec3()> get, std::function<void(Vec3)> set,
                  std::function<Vec3(Vec3)> end, float seconds) {
    return detail::startTween(
        &o, std::make_unique<ValueChannel<Vec3>>(std::move(get), std::move(set), std::move(end)), seconds);
}

Tween vectorTo(GameObject& o, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to, float seconds) {
    return vectorTween(o, std::move(get), std::move(set), [to](Vec3) { return to; }, seconds);
}

Tween floatTo(GameObject& o, std::function<float()> get, std::function<void(float)> set, float to, float seconds) {
    return detail::startTween(
        &o, std::make_unique<ValueChannel<float>>(std::move(get), std::move(set), [to](float) { return to; }),
        seconds);
}

// The straight way from start to end plus `jumps` parabolic hops of height `power` on the y axis.
class JumpChannel final : public ValueChannel<Vec3> {
public:
    JumpChannel(Getter get, Setter set, Vec3 to, float power, int jumps)
        : ValueChannel(std::move(get), std::move(set), [to](Vec3) { return to; }), power_(power), jumps_(jumps) {}

    void apply(float u, int runs) override {
        Vec3 v = valueAt(u, runs);
        if (jumps_ > 0 && u > 0 && u < 1) {
            float hops = u * static_cast<float>(jumps_);
            // f is the place within the current hop, and 4f(1 - f) peaks at 1 in its middle: with
            // 2 jumps, u = 0.25 gives hops = 0.5, f = 0.5 and the full power.
            float f = hops - std::floor(hops);
            v.y += 4 * power_ * f * (1 - f);
        }
        set_(v);
    }

private:
    float power_;
    int jumps_;
};

Tween jumpTween(GameObject& o, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to, float power,
                int jumps, float seconds) {
    return detail::startTween(&o, std::make_unique<JumpChannel>(std::move(get), std::move(set), to, power, jumps),
                              seconds);
}

}  // namespace

namespace detail {
Tween startTween(GameObject* target, std::unique_ptr<TweenChannel> channel, float seconds) {
    return Tween(runner<TweenSystem>().add(std::move(channel), target, seconds));
}
}  // namespace detail

// A dead core may still be held elsewhere, so the flag is checked as well as the pointer.
std::shared_ptr<detail::TweenCore> Tween::live() const {
    auto core = core_.lock();
    return core && !core->dead ? core : nullptr;
}

Tween& Tween::ease(Ease e) {
    if (auto c = live()) c->ease = e;
    return *this;
}

Tween& Tween::delay(float seconds) {
    if (auto c = live(); c && !c->started) c->delay = seconds;
    return *this;
}

Tween& Tween::loops(int count, LoopType type) {
    if (auto c = live()) {
        // Counts below -1 become -1 and 0 becomes 1, so the core sees either -1 or a positive
        // count.
        c->loops = count < -1 ? -1 : count == 0 ? 1 : count;
        c->loopType = type;
    }
    return *this;
}

Tween& Tween::realtime(bool on) {
    if (auto c = live()) c->realtime = on;
    return *this;
}

Tween& Tween::speedBased(bool on) {
    // begin() turns the speed into a duration once; after that the number is already in seconds.
    if (auto c = live(); c && !c->started) c->speedBased = on;
    return *this;
}

Tween& Tween::onComplete(std::function<void()> fn) {
    // Replaces the callback set before, even one that an awaiting routine has wrapped; that
    // routine then goes on through its polled wait.
    if (auto c = live()) c->onComplete = std::move(fn);
    return *this;
}

Tween& Tween::linkTo(GameObject& object) {
    if (auto c = live()) c->target = &object;
    return *this;
}

void Tween::kill(bool complete) {
    // c holds the core until this call ends, also while finish() runs the callback.
    auto c = live();
    if (!c) return;
    if (complete)
        c->finish();
    else
        c->dead = true;
}

bool Tween::isActive() const { return live() != nullptr; }

// Two ways wake the routine. The polled condition covers a tween that dies without its callback;
// the wrapped callback wakes the routine in the same frame on completion. await_ready has already
// ruled out an inactive tween, so the core is used without a null check.
void TweenAwaiter::await_suspend(Routine::Handle routine) {
    RoutineId id = routine.promise().id;
    Tween watched = tween;
    RoutineWait& wait = routine.promise().wait;
    wait = waitUntil([watched] { return !watched.isActive(); }).wait;
    wait.sinceFrame = engine().time().frameCount;
    auto core = tween.live();
    std::function<void()> own = std::move(core->onComplete);
    // A second routine waiting for the same tween wraps this callback in turn, so both go on, the
    // first one first.
    core->onComplete = [own = std::move(own), id] {
        if (own) own();
        engine().routines().resumeNow(id);
    };
}

namespace tweens {

Tween move(GameObject& o, Vec3 to, float seconds) {
    return vectorTo(o, [&o] { return o.position(); }, [&o](Vec3 v) { o.setPosition(v); }, to, seconds);
}

// Reads the whole position anew at each step and changes x alone, so a moveY on the same object
// can run alongside.
Tween moveX(GameObject& o, float to, float seconds) {
    return floatTo(
        o, [&o] { return o.position().x; },
        [&o](float x) {
            Vec3 p = o.position();
            p.x = x;
            o.setPosition(p);
        },
        to, seconds);
}

Tween moveY(GameObject& o, float to, float seconds) {
    return floatTo(
        o, [&o] { return o.position().y; },
        [&o](float y) {
            Vec3 p = o.position();
            p.y = y;
            o.setPosition(p);
        },
        to, seconds);
}

Tween localMove(GameObject& o, Vec3 to, float seconds) {
    return vectorTo(o, [&o] { return o.localPosition(); }, [&o](Vec3 v) { o.setLocalPosition(v); }, to, seconds);
}

Tween localMoveX(GameObject& o, float to, float seconds) {
    return floatTo(
        o, [&o] { return o.localPosition().x; },
        [&o](float x) {
            Vec3 p = o.localPosition();
            p.x = x;
            o.setLocalPosition(p);
        },
        to, seconds);
}

Tween localMoveY(GameObject& o, float to, float seconds) {
    return floatTo(
        o, [&o] { return o.localPosition().y; },
        [&o](float y) {
            Vec3 p = o.localPosition();
            p.y = y;
            o.setLocalPosition(p);
        },
        to, seconds);
}

Tween scale(GameObject& o, Vec3 to, float seconds) {
    return vectorTo(o, [&o] { return o.localScale(); }, [&o](Vec3 v) { o.setLocalScale(v); }, to, seconds);
}

Tween scaleX(GameObject& o, float to, float seconds) {
    return floatTo(
        o, [&o] { return o.localScale().x; },
        [&o](float x) {
            Vec3 s = o.localScale();
            s.x = x;
            o.setLocalScale(s);
        },
        to, seconds);
}

Tween scaleY(GameObject& o, float to, float seconds) {
    return floatTo(
        o, [&o] { return o.localScale().y; },
        [&o](float y) {
            Vec3 s = o.localScale();
            s.y = y;
            o.setLocalScale(s);
        },
        to, seconds);
}

Tween rotate(GameObject& o, Vec3 euler, float seconds, RotateMode mode) {
    // The end waits for the start angles: Shortest measures from where the object is after the
    // delay, not from where it was at the call.
    auto end = [euler, mode](Vec3 from) { return mode == RotateMode::Shortest ? shortestTarget(from, euler) : euler; };
    return vectorTween(o, [&o] { return o.eulerAngles(); }, [&o](Vec3 v) { o.setEulerAngles(v); }, end, seconds);
}

Tween localRotate(GameObject& o, Vec3 euler, float seconds, RotateMode mode) {
    auto end = [euler, mode](Vec3 from) { return mode == RotateMode::Shortest ? shortestTarget(from, euler) : euler; };
    return vectorTween(o, [&o] { return o.localEulerAngles(); }, [&o](Vec3 v) { o.setLocalEulerAngles(v); }, end,
                       seconds);
}

// Incremental loops scale the change by progress plus finished runs: a delta of 90 at eased
// progress 0.5 of the third run stands 2.5 * 90 = 225 degrees past the start.
Tween rotateBy(GameObject& o, Vec3 delta, float seconds) {
    return vectorTween(
        o, [&o] { return o.localEulerAngles(); }, [&o](Vec3 v) { o.setLocalEulerAngles(v); },
        [delta](Vec3 from) { return from + delta; }, seconds);
}

Tween jump(GameObject& o, Vec3 to, float power, int jumps, float seconds) {
    return jumpTween(o, [&o] { return o.position(); }, [&o](Vec3 v) { o.setPosition(v); }, to, power, jumps,
                     seconds);
}

Tween localJump(GameObject& o, Vec3 to, float power, int jumps, float seconds) {
    return jumpTween(o, [&o] { return o.localPosition(); }, [&o](Vec3 v) { o.setLocalPosition(v); }, to, power,
                     jumps, seconds);
}

// With no target, kill(object) does not reach this tween until linkTo gives it one.
Tween value(std::function<float()> get, std::function<void(float)> set, float to, float seconds) {
    return detail::startTween(
        nullptr, std::make_unique<ValueChannel<float>>(std::move(get), std::move(set), [to](float) { return to; }),
        seconds);
}

// The start is fixed at the call, since the getter returns the captured number.
Tween value(float from, float to, float seconds, std::function<void(float)> set) {
    return value([from] { return from; }, std::move(set), to, seconds);
}

// Without complete the callbacks are dropped; with it, finish() runs them during this walk over
// the tweens.
void kill(GameObject& object, bool complete) {
    detail::runner<TweenSystem>().forEachOn(object, [complete](detail::TweenCore& t) {
        if (complete)
            t.finish();
        else
            t.dead = true;
    });
}

bool isTweening(const GameObject& object) { return detail::runner<TweenSystem>().countOn(object) > 0; }

}  // namespace tweens
}  // namespace tt
