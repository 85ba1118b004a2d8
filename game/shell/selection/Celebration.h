#pragma once
#include <vector>

#include "runtime/core/Component.h"
#include "runtime/core/Math.h"

namespace tt {
class AudioSource;
}

namespace game {

// The whole house is clean: the girl and the grandmother jump for joy, confetti rains over the
// screen and the grandmother says so. It never blocks a tap; the rooms stay open to play again.
class Celebration : public tt::Behaviour {
public:
    tt::GameObject* girl = nullptr;
    tt::GameObject* grandmother = nullptr;
    tt::GameObject* banner = nullptr;  // the line shown while the confetti falls
    tt::AudioSource* voice = nullptr;
    int pieces = 70;
    float seconds = 4;       // how long the confetti keeps falling in
    tt::Vec2 area{1800, 1000};  // the screen, in the canvas units of this object
    std::vector<tt::Color> colors;

    void play();

protected:
    void update() override;

private:
    struct Piece {
        tt::GameObject* object;
        float fall;   // units per second
        float sway;   // phase of the side-to-side drift
        float spin;   // degrees per second
        float x;
    };
    void cheer(tt::GameObject* who, float delay);
    void throwConfetti();
    tt::Routine showBanner();

    std::vector<Piece> confetti_;
    float age_ = 0;
};

}  // namespace game
