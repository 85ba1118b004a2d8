#pragma once
#include <functional>
#include <memory>

#include "runtime/core/Component.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Routine.h"
#include "runtime/core/Math.h"
#include "runtime/tween/Ease.h"
#include "runtime/tween/TweenCore.h"

namespace tt {

// A handle on a tween of the main facility. Settings chain; once the tween has ended or been killed
// the handle is inert (settings and kill do nothing, isActive is false).
// Defaults: out-quad easing, no delay, one run, scaled time. Start values are read when the tween
// starts, after its delay.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::weak_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

    Tween& ease(Ease e);
    // Seconds before the start; only before the tween has started.
    Tween& delay(float seconds);
    // count -1 repeats endlessly; 0 counts as 1. The callback runs after the last run.
    Tween& loops(int count, LoopType type = LoopType::Restart);
    // Runs on real time, so it goes on while the time scale is 0.
    Tween& realtime(bool on = true);
    // The seconds given were a speed (units, or degrees, per second); the duration is worked out from
    // the distance when the tween starts. Only before the tween has started.
    Tween& speedBased(bool on = true);
    Tween& onComplete(std::function<void()> fn);
    // Ties the tween to an object: it dies with it and is reached by tweens::kill(object).
    Tween& linkTo(GameObject& object);

    // Stops the tween; with complete it first jumps to its end and runs its callback.
    void kill(bool complete = false);
    bool isActive() const;

private:
    friend struct TweenAwaiter;
    std::shared_ptr<detail::TweenCore> live() const;
    std::weak_ptr<detail::TweenCore> core_;
};

// A routine may wait for a tween: `co_await tweens::move(obj, to, 1).ease(Ease::OutBack);` goes on
// in the frame the tween completes, after the tween's own completion callback. A tween killed
// without completing (or whose object goes) lets the routine go on in the next frame.
struct TweenAwaiter {
    Tween tween;
    bool await_ready() const { return !tween.isActive(); }
    void await_suspend(Routine::Handle routine);
    void await_resume() const noexcept {}
};
inline TweenAwaiter operator co_await(const Tween& tween) { return {tween}; }

// Which way a rotation to given angles goes: the shortest way to that orientation, or through
// every degree from the current angles to the given ones (a target of -1080 turns three times).
enum class RotateMode { Shortest, Beyond360 };

namespace detail {
Tween startTween(GameObject* target, std::unique_ptr<TweenChannel> channel, float seconds);

// True while the component is still on its object (a removed one is freed at the end of the frame).
template <class C>
std::function<bool()> presence(C& component) {
    GameObject* object = &component.gameObject();
    const Component* wanted = &component;
    return [object, wanted] {
        for (auto& c : object->components())
            if (c.get() == wanted) return true;
        return false;
    };
}

template <class C>
Tween floatOn(C& component, std::function<float()> get, std::function<void(float)> set, float to, float seconds) {
    auto channel = std::make_unique<ValueChannel<float>>(
        std::move(get), std::move(set), [to](float) { return to; }, presence(component));
    return startTween(&component.gameObject(), std::move(channel), seconds);
}
}  // namespace detail

namespace tweens {

Tween move(GameObject& object, Vec3 to, float seconds);
Tween moveX(GameObject& object, float to, float seconds);
Tween moveY(GameObject& object, float to, float seconds);
Tween localMove(GameObject& object, Vec3 to, float seconds);
Tween localMoveX(GameObject& object, float to, float seconds);
Tween localMoveY(GameObject& object, float to, float seconds);

// Local scale.
Tween scale(GameObject& object, Vec3 to, float seconds);
Tween scaleX(GameObject& object, float to, float seconds);
Tween scaleY(GameObject& object, float to, float seconds);

// To world (rotate) or local (localRotate) Euler angles, in degrees.
Tween rotate(GameObject& object, Vec3 euler, float seconds, RotateMode mode = RotateMode::Shortest);
Tween localRotate(GameObject& object, Vec3 euler, float seconds, RotateMode mode = RotateMode::Shortest);
// Adds the angles to the object's own rotation; with incremental loops each run adds them again.
Tween rotateBy(GameObject& object, Vec3 delta, float seconds);

// Arcs to the point: `jumps` hops, each rising `power` above the straight line, landing exactly on it.
Tween jump(GameObject& object, Vec3 to, float power, int jumps, float seconds);
Tween localJump(GameObject& object, Vec3 to, float power, int jumps, float seconds);

// A float through a getter and a setter. Tied to no object unless linked (Tween::linkTo).
Tween value(std::function<float()> get, std::function<void(float)> set, float to, float seconds);
Tween value(float from, float to, float seconds, std::function<void(float)> set);

// Kills every main-facility tween aimed at the object; with complete each jumps to its end first.
void kill(GameObject& object, bool complete = false);
bool isTweening(const GameObject& object);


// Component tweens: any component with getColor()/setColor(Color), getFillAmount()/setFillAmount(float)
// or getOrthographicSize()/setOrthographicSize(float). They are aimed at the component's object.
template <class C>
Tween color(C& component, Color to, float seconds) {
    C* c = &component;
    auto channel = std::make_unique<detail::ValueChannel<Color>>(
        [c] { return c->getColor(); }, [c](Color v) { c->setColor(v); }, [to](Color) { return to; },
        detail::presence(component));
    return detail::startTween(&component.gameObject(), std::move(channel), seconds);
}

// Alpha only; the colour itself is left as it is at every step.
template <class C>
Tween fade(C& component, float alpha, float seconds) {
    C* c = &component;
    return detail::floatOn(
        component, [c] { return c->getColor().a; },
        [c](float a) {
            Color v = c->getColor();
            v.a = a;
            c->setColor(v);
        },
        alpha, seconds);
}

template <class C>
Tween fill(C& component, float amount, float seconds) {
    C* c = &component;
    return detail::floatOn(
        component, [c] { return c->getFillAmount(); }, [c](float v) { c->setFillAmount(v); }, amount, seconds);
}

template <class C>
Tween orthoSize(C& camera, float size, float seconds) {
    C* c = &camera;
    return detail::floatOn(
        camera, [c] { return c->getOrthographicSize(); }, [c](float v) { c->setOrthographicSize(v); }, size,
        seconds);
}

}  // namespace tweens

}  // namespace tt
