#pragma once
#include "runtime/core/Names.h"

namespace tt {

class Animator;

// An animation state the behaviour plays on an animator.
class State : public DeclaredName {
public:
    State(Names& owner, std::string name);
    const std::string& name() const { return name_; }
    // Plays the state; an animator without it logs an error line naming the behaviour.
    void playOn(Animator& animator) const;
    // Some animator in the scene must have the state.
    void check(const Scene& scene, std::vector<std::string>& missing) const override;

private:
    std::string name_;
};

}  // namespace tt
