/*
 * Turns a touch or mouse press on the object's collider into sprites, sounds, events and handler
 * calls. The update looks for a new press and starts one press routine, which follows that finger
 * frame by frame until it lifts; buttonDown is set for the whole routine and keeps a second one
 * from starting. Starting a press needs the button to be front-most, while holding it only needs
 * the finger over its own collider.
 */
#include "game/ui/TapButton.h"

#include "runtime/audio/AudioSource.h"
#include "runtime/core/Engine.h"
#include "runtime/input/Input.h"
#include "runtime/physics/Collider.h"
#include "runtime/physics/Physics.h"
#include "runtime/render/Camera.h"
#include "runtime/render/Sprite.h"

namespace game {

using namespace tt;

namespace {
constexpr float kFar = 1e8f;
// The blocking ray stops this far short of the button's own hit, so the button does not block
// itself: hit at 5, the ray looks only as far as 4.99.
constexpr float kBlockMargin = 0.01f;
}  // namespace

void TapButton::start() {
    if (!viewCamera) viewCamera = gameObject().getInParent<Camera>();
    if (!viewCamera) viewCamera = Camera::main();
    sprite = gameObject().get<Sprite>();
    if (sprite) {
        buttonDownSpriteId = sprite->frameIndex(buttonDownSprite);
        buttonUpSpriteId = sprite->frameIndex(buttonUpSprite);
        buttonPressedSpriteId = sprite->frameIndex(buttonPressedSprite);
    }
    // Hit tests go through the collider, so a button without one could never be pressed.
    if (!gameObject().get<Collider>()) gameObject().add<BoxCollider>();  // fits the sprite, 0.2 deep
    bool anySound = !buttonDownSound.empty() || !buttonUpSound.empty() || !buttonPressedSound.empty();
    if (anySound && !gameObject().get<AudioSource>()) gameObject().add<AudioSource>().playOnAwake = false;
}

void TapButton::update() {
    // While buttonDown is set, other fingers are ignored until the running press has finished.
    if (buttonDown || !viewCamera) return;
    Input& input = Input::get();
    if (input.multiTouchEnabled) {
        for (const Touch& t : input.touches()) {
            if (t.phase != TouchPhase::Began || !frontMostHit(t.position)) continue;
            startRoutine(press(t.fingerId));
            return;
        }
    }
    // The mouse is also asked when no new touch hit the button; finger -1 stands for it in
    // fingerPosition.
    if (input.mouseButtonDown() && frontMostHit(input.mousePosition())) startRoutine(press(-1));
}

bool TapButton::hitsSelf(Vec2 screen) const {
    const Collider* own = gameObject().get<Collider>();
    RaycastHit hit;
    return own && own->raycast(Physics::screenRay(*viewCamera, screen), kFar, hit);
}

// Only the front-most button under the finger: anything nearer to the camera blocks it.
bool TapButton::frontMostHit(Vec2 screen) const {
    const Collider* own = gameObject().get<Collider>();
    if (!own) return false;
    Ray ray = Physics::screenRay(*viewCamera, screen);
    RaycastHit hit;
    if (!own->raycast(ray, kFar, hit)) return false;
    return !Physics::raycast(ray, hit.distance - kBlockMargin).has_value();
}

// Returns whether the finger is still down. A touch that has just ended still writes its position
// before false is returned, which lets press judge where it lifted. A finger no longer listed
// leaves the position as it was.
bool TapButton::fingerPosition(int finger, Vec2& screen) const {
    Input& input = Input::get();
    if (finger == -1) {
        screen = input.mousePosition();
        return input.mouseButton();
    }
    for (const Touch& t : input.touches()) {
        if (t.fingerId != finger) continue;
        screen = t.position;
        return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
    }
    return false;
}

// Growing is awaited before the down sound and event, so even a quick tap gives its down signals
// before its up signals. A finger that slides off and returns presses again, but TouchDown is sent
// only once; TouchUp and ButtonPressedEvent come only when it lifts over the button.
Routine TapButton::press(int finger) {
    buttonDown = true;
    bool over = true;
    // Taken before any scaling. Every later size is a multiple of it, so repeated slides on and
    // off cannot make the button drift in size.
    Vec3 base = gameObject().localScale();
    bool scales = targetScale != 1;
    if (scales) co_await scaleTo(base, 1, targetScale);
    playSound(buttonDownSound);
    showSprite(buttonDownSpriteId);
    send(TouchDown);
    ButtonDownEvent.raise(*this);

    Vec2 screen;
    while (fingerPosition(finger, screen)) {
        bool hit = hitsSelf(screen);
        if (!hit && over) {
            co_await slideOff(base, scales);
            over = false;
        } else if (hit && !over) {
            if (scales) co_await scaleTo(base, 1, targetScale);
            playSound(buttonDownSound);
            showSprite(buttonDownSpriteId);
            ButtonDownEvent.raise(*this);
            over = true;
            ButtonAutoFireEvent.raise(*this);
        } else if (hit) {
            // Raised once per frame while the finger stays over the button.
            ButtonAutoFireEvent.raise(*this);
        }
        co_await nextFrame();
    }

    // The finger may have slid off and lifted while the button was still growing: where it lifted decides.
    if (over && !hitsSelf(screen)) {
        co_await slideOff(base, scales);
        over = false;
    }
    if (over) {
        if (scales) co_await scaleTo(base, targetScale, 1);
        playSound(buttonPressedSound);
        showSprite(buttonPressedSpriteId);
        if (targetObject) send(TouchUp);
        ButtonUpEvent.raise(*this);
        ButtonPressedEvent.raise(*this);
        // The handlers just called may have hidden this object; then the pressed picture is not
        // held.
        if (gameObject().activeInHierarchy()) co_await waitRealtime(pressedWaitTime);
        showSprite(buttonUpSpriteId);
    }
    buttonDown = false;
}

Routine TapButton::slideOff(Vec3 base, bool scales) {
    if (scales) co_await scaleTo(base, targetScale, 1);
    playSound(buttonUpSound);
    showSprite(buttonUpSpriteId);
    ButtonUpEvent.raise(*this);
}

// Runs on unscaled time, so a time scale of 0 does not stop it. From 1 to 1.1 over 0.05 s, the
// scale after 0.025 s is 1.05. A scaleTime of 0 or less goes straight to the end size.
Routine TapButton::scaleTo(Vec3 base, float from, float to) {
    double begin = engine().time().unscaledTime;
    for (;;) {
        float t = scaleTime > 0 ? static_cast<float>((engine().time().unscaledTime - begin) / scaleTime) : 1;
        if (t >= 1) break;
        gameObject().setLocalScale(base * (from + (to - from) * std::clamp(t, 0.0f, 1.0f)));
        co_await nextFrame();
    }
    // Sets the exact end size, since the last frame seldom falls right on t = 1.
    gameObject().setLocalScale(base * to);
}

void TapButton::playSound(const std::string& clip) {
    if (clip.empty()) return;
    if (auto* source = gameObject().get<AudioSource>()) source->playOneShot(clip);
}

// An id of -1 leaves the current picture.
void TapButton::showSprite(int id) {
    if (sprite && id != -1) sprite->showFrame(id);
}

void TapButton::send(const std::string& handler) {
    if (!targetObject || handler.empty()) return;
    // Number 0 means no number: the handler is then called without an argument.
    if (ObjectNumber != 0)
        targetObject->send(handler, ObjectNumber);
    else
        targetObject->send(handler);
}

void setTappable(GameObject* button, bool on) {
    if (!button) return;
    if (auto* tap = button->get<TapButton>()) tap->setEnabled(on);
    if (auto* collider = button->get<Collider>()) collider->setEnabled(on);
}

}  // namespace game
