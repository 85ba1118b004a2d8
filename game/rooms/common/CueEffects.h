#pragma once
#include "runtime/core/Component.h"
#include "runtime/core/Math.h"

// Small behaviours that move an object on its own to draw the player's eye. Each starts its motion when
// it first becomes active; the tweens belong to the object, so removing the behaviour leaves them running.
namespace game {

// Pulses the scale between the object's own and 1.1 (0.6 for the big tools and the next button).
class ScaleBtnEffect : public tt::Behaviour {
protected:
    void start() override;
};

// Bobs 0.2 down and back.
class DownArrowEffect : public tt::Behaviour {
protected:
    void start() override;
};

// Bobs 0.2 right and back.
class LeftArrowEffect : public tt::Behaviour {
protected:
    void start() override;
};

// Squeezes the x scale to 0.98 and back.
class ArrowEffect : public tt::Behaviour {
protected:
    void start() override;
};

// Rocks between +5 and -5 degrees.
class ButtonEffect : public tt::Behaviour {
protected:
    void start() override;
};

// One long clockwise spin that ends after about 12 minutes.
class Rotation : public tt::Behaviour {
protected:
    void start() override;
};

// Two clockwise turns, again and again.
class LoopRotate : public tt::Behaviour {
protected:
    void start() override;
};

// An endless spin of 1080 degrees every 10 seconds (counter-clockwise for "RotateIndicator").
class RotateIndication : public tt::Behaviour {
protected:
    void start() override;
};

// Switches the sprite between transparent and opaque after random waits of 0 to 1 second.
class BlinkEffect : public tt::Behaviour {
public:
    float time = 0;

protected:
    void start() override;

private:
    tt::Routine blink();
};

// An eye's lens that leans up to 0.1 towards the pointer.
class Eye : public tt::Behaviour {
public:
    tt::Vec3 lensOriginalPlace;

protected:
    void start() override;
    void update() override;
};

}  // namespace game
