/*
 * Runs moves, scalings and rotations described by named arguments on a tween runner of their own.
 * moveTo, scaleTo and rotateTo wrap the object's getter and setter in closures; launch puts them
 * in a channel and copies the settings onto the new core. The target is worked out only when the
 * tween starts, from the value read then. The closures hold the object by reference, so it must
 * outlive their use.
 */
#include "runtime/tween/NamedTweens.h"

#include "runtime/tween/TweenSystems.h"

namespace tt::NamedTweens {
namespace {

// What the caller asked to reach: the whole vector if given, then any single coordinates over it.
struct Goal {
    std::optional<Vec3> to;
    std::optional<float> x, y, z;

    explicit Goal(const Args& a) : to(a.to), x(a.x), y(a.y), z(a.z) {}
    Vec3 from(Vec3 start) const {
        Vec3 t = to.value_or(start);
        if (x) t.x = *x;
        if (y) t.y = *y;
        if (z) t.z = *z;
        return t;
    }
};

void launch(GameObject& o, Args a, std::function<Vec3()> get, std::function<void(Vec3)> set,
            std::function<Vec3(Vec3)> end) {
    auto channel = std::make_unique<detail::ValueChannel<Vec3>>(std::move(get), std::move(set), std::move(end));
    // A speed goes in as the duration; the core turns it into seconds from the distance once it
    // starts.
    float seconds = a.speed ? *a.speed : a.time.value_or(1.0f);
    auto core = detail::runner<NamedTweenSystem>().add(std::move(channel), &o, seconds);
    core->speedBased = a.speed.has_value();
    core->delay = a.delay;
    core->ease = a.easeType;
    core->loops = a.loopType == LoopType::None ? 1 : -1;
    core->loopType = a.loopType == LoopType::PingPong ? tt::LoopType::Yoyo : tt::LoopType::Restart;
    core->onComplete = std::move(a.onComplete);
}

}  // namespace

// The result is t, or t moved by one full turn: s = 350 and t = 10 are -340 apart, which gives 350
// + (10 + 10) = 370, a way of 20 degrees.
float wrapAngle(float s, float t) {
    if (t - s < -180) return s + ((360 - s) + t);
    if (t - s > 180) return s - ((360 - t) + s);
    return t;
}

void moveTo(GameObject& o, Args a) {
    // Goal copies the target here because launch moves the arguments away next.
    auto end = [goal = Goal(a)](Vec3 start) { return goal.from(start); };
    launch(o, std::move(a), [&o] { return o.position(); }, [&o](Vec3 v) { o.setPosition(v); }, end);
}

void scaleTo(GameObject& o, Args a) {
    auto end = [goal = Goal(a)](Vec3 start) { return goal.from(start); };
    launch(o, std::move(a), [&o] { return o.localScale(); }, [&o](Vec3 v) { o.setLocalScale(v); }, end);
}

void rotateTo(GameObject& o, Args a) {
    auto end = [goal = Goal(a)](Vec3 s) {
        Vec3 t = goal.from(s);
        return Vec3{wrapAngle(s.x, t.x), wrapAngle(s.y, t.y), wrapAngle(s.z, t.z)};
    };
    launch(o, std::move(a), [&o] { return o.eulerAngles(); }, [&o](Vec3 v) { o.setEulerAngles(v); }, end);
}

void pause(GameObject& o) {
    // A paused core also stops counting its delay.
    detail::runner<NamedTweenSystem>().forEachOn(o, [](detail::TweenCore& t) { t.paused = true; });
}

void resume(GameObject& o) {
    detail::runner<NamedTweenSystem>().forEachOn(o, [](detail::TweenCore& t) { t.paused = false; });
}

void stop(GameObject& o) {
    detail::runner<NamedTweenSystem>().forEachOn(o, [](detail::TweenCore& t) { t.dead = true; });
}

int count(const GameObject& o) { return detail::runner<NamedTweenSystem>().countOn(o); }

}  // namespace tt::NamedTweens
