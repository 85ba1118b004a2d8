#pragma once
#include <cstdint>
#include <deque>
#include <optional>
#include <random>
#include <string>

#include "runtime/automation/GameProbe.h"
#include "runtime/automation/PlayRunner.h"
#include "runtime/core/Math.h"

namespace tt {

class GameObject;

// Random play: taps, drags, rubs, circles, the back key and the settings gear at random places and
// on random pressable objects, fed through Input as a finger would. Every so often, and at the end, it
// checks that the game is not stuck: within a short wait something can be pressed, and a stopped
// clock is held by a popup that its own buttons can end.
class Monkey {
public:
    static constexpr int kCheckEvery = 100;      // gestures between two stuck checks
    static constexpr float kSettleSeconds = 30;  // how long the game may take to offer a press

    Monkey(PlayHost& host, GameProbe probe, std::uint32_t seed);
    // nullopt when the game never got stuck, else what was wrong, where, and the gestures before it.
    std::optional<std::string> run(int gestures);
    int framesRun() const { return frames_; }

private:
    void gesture();
    void tap(Vec2 at, int holdFrames);
    void drag(Vec2 from, Vec2 to, int frames);
    void rub(Vec2 at, int frames);
    void circle(Vec2 centre, int frames);
    void backKey();
    bool tapObject(const std::string& name);

    std::optional<std::string> stuck();
    std::optional<std::string> cannotResume();
    bool somethingPressable() const;
    bool settle(float seconds, const std::function<bool()>& done);

    Vec2 randomPoint();
    Vec2 somewhere();  // a pressable object's press point half of the time, else anywhere
    int frames(int lo, int hi);
    void step();
    void note(std::string what);
    std::string recent() const;

    PlayHost& host_;
    GameProbe probe_;
    std::mt19937 random_;
    std::deque<std::string> recent_;
    int frames_ = 0;
};

}  // namespace tt
