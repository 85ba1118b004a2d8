/*
 * Keeps one facility's tweens as shared cores and steps them by index in each frame, on scaled or
 * unscaled time as the tween asks. Ending a tween just sets its dead flag; the sweep after the
 * step takes it off the list, and the endless counts on the targets are then rebuilt. Destroying
 * an object or unloading the scene sets the same flag, so those tweens leave at the next frame.
 */
#include "runtime/tween/TweenSystems.h"

#include <algorithm>

namespace tt::detail {

std::shared_ptr<TweenCore> TweenRunner::add(std::unique_ptr<TweenChannel> channel, GameObject* target,
                                            float duration) {
    auto core = std::make_shared<TweenCore>();
    core->channel = std::move(channel);
    core->target = target;
    core->duration = duration;
    tweens_.push_back(core);
    return core;
}

void TweenRunner::forEachOn(const GameObject& target, const std::function<void(TweenCore&)>& fn) {
    std::size_t n = tweens_.size();
    for (std::size_t i = 0; i < n; ++i) {
        std::shared_ptr<TweenCore> t = tweens_[i];  // fn may add tweens and move the vector
        if (!t->dead && t->target == &target) fn(*t);
    }
}

int TweenRunner::countOn(const GameObject& target) const {
    return static_cast<int>(
        std::count_if(tweens_.begin(), tweens_.end(), [&](auto& t) { return !t->dead && t->target == &target; }));
}

void TweenRunner::frame() {
    const Time& time = engine().time();
    std::size_t n = tweens_.size();
    for (std::size_t i = 0; i < n; ++i) {
        std::shared_ptr<TweenCore> t = tweens_[i];
        t->advance(t->realtime ? time.unscaledDeltaTime : time.deltaTime);
    }
    std::erase_if(tweens_, [](auto& t) { return t->dead; });
    countEndless();
}

// The targets' counts of endless tweens, as this facility's tweens stand after the step.
void TweenRunner::countEndless() {
    // Takes back exactly what the last call added: a target with two endless tweens has two
    // entries and drops by two before the recount.
    for (GameObject* o : endless_) --o->endlessTweens;
    endless_.clear();
    for (auto& t : tweens_)
        if (!t->dead && !t->paused && t->loops < 0 && t->target) {
            ++t->target->endlessTweens;
            endless_.push_back(t->target);
        }
}

void TweenRunner::objectDestroyed(GameObject& object) {
    for (auto& t : tweens_)
        if (t->target == &object) t->dead = true;
    // Must go too, or the next countEndless would write through a pointer to a destroyed object.
    std::erase(endless_, &object);
}

void TweenRunner::sceneUnloaded() {
    for (auto& t : tweens_)
        if (!t->target) t->dead = true;
}

}  // namespace tt::detail
