#pragma once
#include <functional>

#include "runtime/core/Component.h"

namespace tt {

class UIImage;

// A grown-up gate on a UI object: while it is open, holding `button` down for `holdSeconds` of real
// time passes it; letting go sooner, or pressing anywhere else, fails it. Either way the gate's object
// hides and the matching callback runs. A reading adult does it in a few seconds; a child's tap
// does not. `fill`, when set, shows how far the hold has come (its fill amount 0..1).
class HoldGate : public Behaviour {
public:
    GameObject* button = nullptr;
    UIImage* fill = nullptr;
    float holdSeconds = 3;

    // Shows the gate; one of the two runs once when it closes.
    void open(std::function<void()> passed, std::function<void()> failed = {});
    bool isOpen() const;
    // A press anywhere on the gate answers it, so random play sees something to press.
    bool takesPointer() const override { return true; }

protected:
    void update() override;

private:
    void close(bool passed);
    void showProgress(float amount);

    std::function<void()> passed_, failed_;
    bool holding_ = false;
    double heldSince_ = 0;
};

}  // namespace tt
