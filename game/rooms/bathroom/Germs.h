#pragma once
#include "runtime/core/Component.h"
#include "runtime/core/Names.h"

// The germs of the toilet close-up: they wander, fall when the spray reaches them, and are caught below.
namespace game {

// Wanders from one random point of the close-up to the next at a steady speed until hit.
class germsMovement : public tt::Behaviour {
public:
    float randomMoveX = 0;
    float randomMoveY = 0;

    void LoopMovement();

protected:
    void start() override;
};

// A germ touched by the spray's reach "col" stops, drops and sprays; any contact ending stops the spray.
class germsCol : public tt::Behaviour {
public:
    static constinit inline tt::Names names{"germsCol"};
    void onTriggerEnter(tt::Collider& other) override;
    void onTriggerExit(tt::Collider& other) override;
};

// Points the cleaner's cues at a germ still wandering, unless the one they show still wanders.
void aimAtAWanderingGerm(tt::GameObject& cleaner);

// The catcher under the germs: whatever falls in with a rigid body stops falling and joins "allGerms".
class destObj : public tt::Behaviour {
public:
    static constinit inline tt::Names names{"destObj"};
    void onTriggerEnter(tt::Collider& other) override;
};

}  // namespace game
