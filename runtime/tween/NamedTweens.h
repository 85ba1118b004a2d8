#pragma once
#include <functional>
#include <optional>

#include "runtime/core/GameObject.h"
#include "runtime/core/Math.h"
#include "runtime/tween/Ease.h"

// The named-argument tween facility that drives the cue effects, e.g.
//   NamedTweens::scaleTo(item, {.x = 0.6f, .y = 0.6f, .time = 0.5f, .easeType = Ease::InOutSine,
//                               .loopType = NamedTweens::LoopType::PingPong});
// Its tweens live apart from the main facility: pause, resume and stop here touch only these, and
// tweens::kill touches none of them.
namespace tt::NamedTweens {

// None: once. Loop: start to target, again and again. PingPong: to the target and back, again and again.
enum class LoopType { None, Loop, PingPong };

struct Args {
    // Every field has a default, so designated initializers may name only what they need.
    std::optional<Vec3> to = {};          // the whole target vector
    std::optional<float> x = {}, y = {}, z = {};  // single coordinates; the others keep their start values
    std::optional<float> time = {};       // seconds (1 when neither time nor speed is given)
    std::optional<float> speed = {};      // units (or degrees) per second; wins over time
    float delay = 0;                      // seconds of scaled time before the start
    Ease easeType = Ease::OutQuad;
    LoopType loopType = LoopType::None;
    std::function<void()> onComplete = {};  // after the single run; never for loops
};

// World position.
void moveTo(GameObject& object, Args args);
// Local scale.
void scaleTo(GameObject& object, Args args);
// World Euler angles; each given angle is first wrapped against the current one (wrapAngle).
void rotateTo(GameObject& object, Args args);

// With s the current angle (0 to 360) and t the target: below -180 apart the target becomes
// s + ((360 - s) + t), above 180 apart s - ((360 - t) + s), otherwise it stays t.
float wrapAngle(float current, float target);

void pause(GameObject& object);
void resume(GameObject& object);
// Ends the object's tweens where they are, without callbacks.
void stop(GameObject& object);
// Live tweens of this facility on the object, paused ones included.
int count(const GameObject& object);

}  // namespace tt::NamedTweens
