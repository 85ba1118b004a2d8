#pragma once
#include <vector>

#include "runtime/core/Component.h"
#include "runtime/core/Math.h"

// What shows a child the next step, beyond the cues a room plays itself: a tool that becomes usable
// pulses until it is first pressed, the shared arrow then bobs over its target until the tool is done,
// and after a while without progress a hand shows the gesture. Never blocks input: the arrow and the
// hand have no collider.
namespace game {

class StepCues : public tt::Behaviour {
public:
    static constinit inline tt::Names names{"StepCues"};
    static constexpr float kFirstHint = 6;   // seconds without progress before the hand shows
    static constexpr float kHintAgain = 10;  // and again after each of these

    // The active room's cues, or nullptr outside a room.
    static StepCues* current();

    // The room's play begins (after the intro) and ends (at the room close).
    void begin();
    void end();
    // Called by the drag frame: the tool became usable, was pressed, or is done (retired or gone).
    void usable(tt::GameObject& tool);
    void pressed(tt::GameObject& tool);
    void done(tt::GameObject& tool);
    // The next step is a tap on this object; it ends when the object stops being tappable.
    void tapNext(tt::GameObject& object);
    void forgetTap(const tt::GameObject& object);
    // Something was achieved: the hand waits again.
    void progress();

    bool hintShowing() const { return hintTime_ >= 0; }

protected:
    void awake() override;
    void onDestroy() override;
    void update() override;

private:
    struct Step {
        tt::GameObject* object = nullptr;
        bool tap = false;
        bool pressed = false;
        float age = 0;
        bool pulseDecided = false;
        bool ourPulse = false;
        tt::Vec3 restScale = {};
    };
    Step* find(const tt::GameObject& object);
    void forget(const tt::GameObject& object);
    void decidePulse(Step& step);
    void stopPulse(Step& step);
    void dropFinishedTaps();
    const Step* hintStep() const;
    void showArrow();
    void showHint(float dt);
    void hideHint();
    bool resting() const;

    std::vector<Step> steps_;  // oldest first
    bool playing_ = false;
    bool arrowShown_ = true;  // until hidden once; a hidden arrow is not looked up every frame
    float idle_ = 0;
    float nextHint_ = kFirstHint;
    float hintTime_ = -1;     // seconds into the hand's gesture; negative while it is hidden
    tt::GameObject* hintFor_ = nullptr;
};

// The next step is a tap on this object (a can, a pin cushion, a door): the hint hand taps it.
void cueTap(tt::GameObject* object);

}  // namespace game
