/*
 * Runs a small state machine: waiting for a press, holding, then closed. update() tracks the
 * pointer and ends each attempt through close(), which hides the object and hands over to one
 * callback.
 */
#include "runtime/ui/HoldGate.h"

#include "runtime/core/Engine.h"
#include "runtime/input/Input.h"
#include "runtime/input/PointerRouter.h"
#include "runtime/ui/UIImage.h"

namespace tt {

void HoldGate::open(std::function<void()> passed, std::function<void()> failed) {
    passed_ = std::move(passed);
    failed_ = std::move(failed);
    holding_ = false;
    showProgress(0);
    gameObject().setActive(true);
}

bool HoldGate::isOpen() const { return gameObject().activeInHierarchy(); }

void HoldGate::update() {
    Input& input = Input::get();
    const double now = engine().time().unscaledTime;
    if (!holding_) {
        if (!input.mouseButtonDown()) return;
        GameObject* under = PointerRouter::targetAt(input.mousePosition());
        if (!button || under != button) {
            close(false);
            return;
        }
        holding_ = true;
        heldSince_ = now;
    }
    if (!input.mouseButton()) {
        close(false);
        return;
    }
    const float held = static_cast<float>(now - heldSince_);
    // A hold time of 0 shows a full bar instead of dividing by zero; 1.5 s of 3 shows 0.5.
    showProgress(holdSeconds > 0 ? held / holdSeconds : 1);
    if (held >= holdSeconds) close(true);
}

void HoldGate::close(bool passed) {
    holding_ = false;
    gameObject().setActive(false);
    // The callback is moved out and both members are cleared before it runs, so it may call open()
    // again without losing the new callbacks.
    auto then = passed ? std::move(passed_) : std::move(failed_);
    passed_ = nullptr;
    failed_ = nullptr;
    if (then) then();
}

void HoldGate::showProgress(float amount) {
    if (fill) fill->setFillAmount(amount);
}

}  // namespace tt
