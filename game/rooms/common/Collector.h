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

class RoomController;

// The shovel relay: the shovel's fill animation calls ShovePos at its event point, and the relay passes
// the call to the room controller's ReposShovel; the room removes the relay when the shovel is back.
class ShovelRepos : public tt::Behaviour {
public:
    static constinit inline tt::Names names{"ShovelRepos"};
    RoomController* ShoveRepos = nullptr;        // the garden controller
    RoomController* ShovelReposAgain = nullptr;  // the bedroom controller
    void ShovePos();

protected:
    void awake() override;
    void start() override;
};

}  // namespace game
