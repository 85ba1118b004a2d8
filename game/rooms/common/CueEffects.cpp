/*
 * Each cue sets up its motion in start from the pose the object has at that moment, and the tween
 * library then carries it on without further calls. The exceptions are the blink, a routine that
 * waits between colour changes, and the eye, which is placed anew on each update.
 */
#include "game/rooms/common/CueEffects.h"

#include <array>
#include <string_view>

#include "runtime/core/Engine.h"
#include "runtime/input/Input.h"
#include "runtime/render/Camera.h"
#include "runtime/render/Sprite.h"
#include "runtime/tween/NamedTweens.h"
#include "runtime/tween/Tween.h"

namespace game {

using namespace tt;
using NamedTweens::LoopType;

namespace {
bool pulsesSmall(const GameObject& o) {
    // Names must match exactly, including case; other objects get the small pulse through the tag
    // below.
    static constexpr std::array<std::string_view, 6> names = {"egg beater", "bowl",     "cooking spoon",
                                                              "mobwash",    "handduster", "next button"};
    for (auto n : names)
        if (o.name == n) return true;
    return o.tag == "ShelfItems";
}
}  // namespace

void ScaleBtnEffect::start() {
    float s = pulsesSmall(gameObject()) ? 0.6f : 1.1f;
    NamedTweens::scaleTo(gameObject(),
                         {.x = s, .y = s, .time = 0.5f, .easeType = Ease::InOutSine, .loopType = LoopType::PingPong});
}

void DownArrowEffect::start() {
    Vec3 p = gameObject().position();
    // An object at y 3 swings between 3 and 2.8, half a second each way. The end point's z is 0
    // rather than p.z.
    NamedTweens::moveTo(gameObject(), {.to = Vec3{p.x, p.y - 0.2f, 0},
                                       .time = 0.5f,
                                       .easeType = Ease::OutSine,
                                       .loopType = LoopType::PingPong});
}

void LeftArrowEffect::start() {
    Vec3 p = gameObject().position();
    NamedTweens::moveTo(gameObject(), {.to = Vec3{p.x + 0.2f, p.y, 0},
                                       .time = 0.5f,
                                       .easeType = Ease::OutSine,
                                       .loopType = LoopType::PingPong});
}

void ArrowEffect::start() {
    // Paced by speed, not time: from an x scale of 1 the 0.02 change at 0.1 per second takes 0.2
    // seconds each way.
    NamedTweens::scaleTo(gameObject(),
                         {.x = 0.98f, .speed = 0.1f, .easeType = Ease::Linear, .loopType = LoopType::PingPong});
}

void ButtonEffect::start() {
    // The tween swings between its starting angle and -5, so this turn sets the other end of the
    // rocking.
    gameObject().rotate({0, 0, 5});
    NamedTweens::rotateTo(gameObject(),
                          {.z = -5.0f, .speed = 45.0f, .easeType = Ease::Linear, .loopType = LoopType::PingPong});
}

void Rotation::start() {
    gameObject().rotate({0, 0, 5});
    // No loop type, so it runs once: about 15000 degrees at 20 per second is 750 seconds.
    NamedTweens::rotateTo(gameObject(), {.z = -15000.0f, .speed = 20.0f, .easeType = Ease::Linear});
}

void LoopRotate::start() {
    gameObject().rotate({0, 0, 0});
    // One pass takes 1080 / 45 = 24 seconds. It is a whole number of turns, so an object that
    // starts at angle 0 shows no jump when the loop restarts.
    NamedTweens::rotateTo(gameObject(),
                          {.z = -1080.0f, .speed = 45.0f, .easeType = Ease::Linear, .loopType = LoopType::Loop});
}

void RotateIndication::start() {
    float turn = gameObject().name == "RotateIndicator" ? 1080.0f : -1080.0f;
    tweens::rotateBy(gameObject(), {0, 0, turn}, 10).ease(Ease::Linear).loops(-1, tt::LoopType::Incremental);
}

void BlinkEffect::start() { startRoutine(blink()); }

Routine BlinkEffect::blink() {
    for (;;) {
        if (auto* s = gameObject().get<Sprite>()) s->setColor({1, 1, 1, 0});
        time = engine().random().floatInclusive(0, 1);
        co_await wait(time);
        // The sprite is fetched again after each wait, so one removed in the meantime is skipped.
        if (auto* s = gameObject().get<Sprite>()) s->setColor({1, 1, 1, 1});
        time = engine().random().floatInclusive(0, 1);
        co_await wait(time);
    }
}

void Eye::start() { lensOriginalPlace = gameObject().localPosition(); }

void Eye::update() {
    Camera* camera = Camera::main();
    if (!camera) return;
    Vec2 screen = Input::get().mousePosition();
    Vec3 pointer = camera->screenToWorld({screen.x, screen.y, 0});
    pointer.z = 0;
    // Only the length is limited, not the direction: a difference of (3, 4) becomes (0.06, 0.08).
    // Adding it to the stored rest place, not to the current position, keeps the lens from
    // drifting away frame by frame.
    Vec3 lean = (pointer - gameObject().localPosition()).clampedTo(0.1f);
    gameObject().setLocalPosition(lensOriginalPlace + lean);
}

}  // namespace game
