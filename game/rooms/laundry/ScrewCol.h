#pragma once
#include "game/rooms/common/Feedback.h"
#include "runtime/core/Component.h"

namespace game {

class LaundryScene;

// On the broken door's screw and on the two nuts: a screwdriver tip touching it turns the screwdriver
// into its head-on turning handle. "sdcol" (the first screwdriver) works the screw, "sdcol2" (the
// second) the nuts; each nut reacts once.
class ScrewCol : public tt::Behaviour {
public:
    static constinit inline tt::Names names{"ScrewCol", &feedback::names};
    LaundryScene* GetVariables = nullptr;

    void onTriggerEnter(tt::Collider& other) override;

protected:
    void start() override;

private:
    void screwReached();
    void nutReached();
};

}  // namespace game
