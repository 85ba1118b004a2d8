#pragma once
#include <string>

#include "runtime/core/Component.h"
#include "runtime/core/Event.h"
#include "runtime/core/Math.h"

namespace tt {
class Camera;
class Sprite;
}  // namespace tt

namespace game {

// The touch button on tappable objects: grows while held, swaps its sprite, plays its sounds and sends
// handler names to its target. It runs on real time, so it works while the game is paused.
class TapButton : public tt::Behaviour {
public:
    tt::Camera* viewCamera = nullptr;
    int ObjectNumber = 0;
    std::string buttonDownSprite, buttonUpSprite, buttonPressedSprite;
    int buttonDownSpriteId = -1, buttonUpSpriteId = -1, buttonPressedSpriteId = -1;
    std::string buttonDownSound, buttonUpSound, buttonPressedSound;  // clip ids
    tt::GameObject* targetObject = nullptr;
    std::string TouchDown;
    std::string TouchUp;
    tt::Event<TapButton&> ButtonPressedEvent, ButtonAutoFireEvent, ButtonDownEvent, ButtonUpEvent;
    tt::Sprite* sprite = nullptr;
    bool buttonDown = false;
    float targetScale = 1.1f;
    float scaleTime = 0.05f;
    float pressedWaitTime = 0.3f;

    bool takesPointer() const override { return true; }

protected:
    void onEnable() override { buttonDown = false; }
    void start() override;
    void update() override;

private:
    tt::Routine press(int finger);
    tt::Routine scaleTo(tt::Vec3 base, float from, float to);
    // Shrinks back with the up sprite and sound: the finger is no longer over the button.
    tt::Routine slideOff(tt::Vec3 base, bool scales);
    bool fingerPosition(int finger, tt::Vec2& screen) const;
    bool hitsSelf(tt::Vec2 screen) const;
    bool frontMostHit(tt::Vec2 screen) const;
    void playSound(const std::string& clip);
    void showSprite(int id);
    void send(const std::string& handler);
};

// Makes a button take taps or not: its tap button and its collider switch together.
void setTappable(tt::GameObject* button, bool on);

}  // namespace game
