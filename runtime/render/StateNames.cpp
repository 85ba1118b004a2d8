/*
 * Checks a named animation state in two places: playOn() asks the one animator it is given just
 * before playing, and check() searches a whole scene.
 */
#include "runtime/render/StateNames.h"

#include "runtime/core/Scene.h"
#include "runtime/render/Animator.h"

namespace tt {

State::State(Names& owner, std::string name) : DeclaredName(owner, Scope::ThisScene), name_(std::move(name)) {}

void State::playOn(Animator& animator) const {
    if (!animator.hasState(name_)) {
        owner().miss(name_, "no such state on the animator of \"" + animator.gameObject().path() + "\"");
        return;
    }
    animator.play(name_);
}

void State::check(const Scene& scene, std::vector<std::string>& missing) const {
    bool any = false;
    scene.forEach([&](GameObject& o) {
        // One animator with the state is enough; after the first match hasState() is not called
        // again.
        for (Animator* a : o.getAll<Animator>()) any = any || a->hasState(name_);
    });
    if (!any) missing.push_back("no animation state \"" + name_ + "\"");
}

}  // namespace tt
