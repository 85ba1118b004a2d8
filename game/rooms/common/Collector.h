#pragma once
#include "game/rooms/common/Feedback.h"
#include "runtime/core/Component.h"

namespace game {

// The dustbin collector: catches a waste item the moment it touches "dustbin", even while it is held,
// and drops it into the bin with a little jump; the lid closes when it lands. How a "Waste" item is
// caught differs between rooms, so the scene file says it.
class GardenSCol : public tt::Behaviour {
public:
    static constinit inline tt::Names names{"GardenSCol", &feedback::names};
    bool removePulse = false;             // the item's pulse behaviour and tweens end with the catch
    int catchVoices = 8;                  // a press voice "random" + 1..n at the catch; 0 plays none
    bool raiseFirstChild = true;          // the item's first child is drawn just above it in the bin
    bool hideFirstChildOnLanding = false;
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
    // The room the call goes to; the scene file sets the one of its room.
    RoomController* ShoveRepos = nullptr;        // the garden controller
    RoomController* ShovelReposAgain = nullptr;  // the bedroom controller
    void ShovePos();

protected:
    void awake() override;
};

}  // namespace game
