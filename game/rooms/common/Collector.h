#pragma once
#include "game/rooms/common/Feedback.h"
#include "runtime/core/Component.h"

namespace game {

// The dustbin collector: catches a waste item the moment it touches "dustbin", even while it is held,
// and drops it into the bin with a little jump; the lid closes when it lands.
class GardenSCol : public tt::Behaviour {
public:
    static constinit inline tt::Names names{"GardenSCol", &feedback::names};
    void onTriggerEnter(tt::Collider& other) override;

private:
    void catchWaste(tt::GameObject& waste);
    void catchKitchenWaste(tt::GameObject& waste);
    void dropIn(tt::GameObject& waste, bool hideFirstChildOnLanding);
};

// The shovel relay: the shovel's fill animation calls ShovePos at its event point, and the relay passes
// the call to the room, which removes the relay when the shovel is back in play.
class ShovelRepos : public tt::Behaviour {
public:
    static constinit inline tt::Names names{"ShovelRepos"};
    tt::GameObject* ShoveRepos = nullptr;        // the garden controller's object
    tt::GameObject* ShovelReposAgain = nullptr;  // the bedroom controller's object
    void ShovePos();

protected:
    void awake() override;
    void start() override;
};

}  // namespace game
