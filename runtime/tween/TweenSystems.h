#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "runtime/core/Engine.h"
#include "runtime/tween/TweenCore.h"

namespace tt {
namespace detail {

// The live tweens of one facility, stepped in the tween phase of every frame.
// Callbacks run inside the step and may start or kill tweens: new ones wait for the next frame,
// killed ones are only marked and swept after the step.
class TweenRunner : public System {
public:
    std::shared_ptr<TweenCore> add(std::unique_ptr<TweenChannel> channel, GameObject* target, float duration);
    // Visits the live tweens aimed at the object, as they stood when the call began.
    void forEachOn(const GameObject& target, const std::function<void(TweenCore&)>& fn);
    int countOn(const GameObject& target) const;

    void frame() override;
    void objectDestroyed(GameObject& object) override;
    // Scene objects are reported one by one as the scene goes; tweens tied to no object are taken to
    // belong to the scene too, since their getters and setters reach into it.
    void sceneUnloaded() override;

private:
    void countEndless();

    std::vector<std::shared_ptr<TweenCore>> tweens_;
    std::vector<GameObject*> endless_;  // one entry per endless tween counted on its target
};

}  // namespace detail

// The main tween facility.
class TweenSystem final : public detail::TweenRunner {};
// The named-argument facility used by the cue effects; its tweens are paused, resumed and stopped apart.
class NamedTweenSystem final : public detail::TweenRunner {};

namespace detail {
// The facility's system on the running engine, added on first use when the module was not installed.
template <class S>
S& runner() {
    if (S* s = engine().system<S>()) return *s;
    return static_cast<S&>(engine().addSystem(Phase::Tweens, std::make_unique<S>()));
}
}  // namespace detail

}  // namespace tt
