/*
 * Plays the game with random gestures and reports when it gets stuck. run() draws one gesture at a
 * time, each of which feeds Input and steps the host so that the game sees every stage of it, and
 * at intervals calls stuck(). The gestures share one random generator, a frame counter and a short
 * list of recent notes that goes into the report.
 */
#include "runtime/automation/Monkey.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"
#include "runtime/input/Input.h"
#include "runtime/input/PointerRouter.h"
#include "runtime/render/Camera.h"
#include "runtime/services/Application.h"

namespace tt {

namespace {
constexpr std::size_t kRecentGestures = 12;
constexpr float kResumeSeconds = 3;

std::string at(Vec2 p) { return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y)); }

// A finger stays on the glass.
Vec2 inside(Vec2 p) {
    Vec2 size = Camera::screenSize();
    // The last pixel is size - 1: on a screen 800 wide, x = 805 becomes 799.
    return {std::clamp(p.x, 0.0f, size.x - 1), std::clamp(p.y, 0.0f, size.y - 1)};
}

std::vector<GameObject*> pressableObjects() {
    std::vector<GameObject*> found;
    engine().forEachObject([&](GameObject& o) {
        if (!o.destroyPending() && PointerRouter::pressable(o)) found.push_back(&o);
    });
    return found;
}
}  // namespace

// All draws come from this one generator, so one draw more or less changes the gestures after it
// for the same seed.
Monkey::Monkey(PlayHost& host, GameProbe probe, std::uint32_t seed)
    : host_(host), probe_(std::move(probe)), random_(seed) {}

std::optional<std::string> Monkey::run(int gestures) {
    for (int i = 1; i <= gestures; ++i) {
        gesture();
        // A run cannot start the program again; play goes on where the quit left it.
        if (Application::get().quitRequested()) {
            note("quit");
            Application::get().clearQuit();
        }
        // The last gesture is checked even off the interval: 250 gestures are checked after 100,
        // 200 and 250.
        if (i % kCheckEvery != 0 && i != gestures) continue;
        std::optional<std::string> problem = stuck();
        // This taps the popup's buttons and so changes the game, which is why it waits for the end
        // of the run.
        if (!problem && i == gestures) problem = cannotResume();
        if (problem)
            return "stuck after gesture " + std::to_string(i) + " in \"" + engine().scenes().activeName() + "\": " +
                   *problem + "; the last gestures: " + recent();
    }
    return std::nullopt;
}

void Monkey::gesture() {
    const int kind = std::uniform_int_distribution<int>(0, 99)(random_);
    // The limits add up: 35 in 100 are taps, 20 drags, 10 rubs, 7 circles, 10 back keys, 10
    // favourites and 8 waits. A favourite that cannot be tapped becomes a wait as well.
    if (kind < 35) return tap(somewhere(), frames(1, 12));
    if (kind < 55) return drag(somewhere(), randomPoint(), frames(4, 40));
    if (kind < 65) return rub(somewhere(), frames(10, 60));
    if (kind < 72) return circle(somewhere(), frames(20, 80));
    if (kind < 82) return backKey();
    if (kind < 92 && !probe_.favourites.empty()) {
        const std::string& name =
            probe_.favourites[std::uniform_int_distribution<std::size_t>(0, probe_.favourites.size() - 1)(random_)];
        if (tapObject(name)) return;
    }
    note("wait");
    for (int i = frames(1, 40); i > 0; --i) step();
}

void Monkey::tap(Vec2 p, int holdFrames) {
    note("tap " + at(p));
    Input::get().mouseDown(p);
    for (int i = 0; i < holdFrames; ++i) step();
    Input::get().mouseUp(p);
    // One more frame lets the game handle the release before the next gesture begins.
    step();
}

void Monkey::drag(Vec2 from, Vec2 to, int n) {
    note("drag " + at(from) + " to " + at(to));
    Input::get().mouseDown(from);
    step();
    for (int i = 1; i <= n; ++i) {
        // With n = 4 the finger is a quarter, half, three quarters and all of the way along, so
        // the last move lands on the target.
        Input::get().mouseMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(n)));
        step();
    }
    Input::get().mouseUp(to);
    step();
}

void Monkey::rub(Vec2 p, int n) {
    note("rub " + at(p));
    std::uniform_real_distribution<float> reach(-12, 12);
    Input::get().mouseDown(p);
    step();
    for (int i = 0; i < n; ++i) {
        // Each offset is taken from p and not from the last position, so the finger stays within
        // 12 pixels of p on each axis.
        Input::get().mouseMove(inside(p + Vec2{reach(random_), reach(random_)}));
        step();
    }
    Input::get().mouseUp(p);
    step();
}

void Monkey::circle(Vec2 centre, int n) {
    note("circle " + at(centre));
    const float radius = std::uniform_real_distribution<float>(10, 120)(random_);
    Input::get().mouseDown(centre);
    step();
    for (int i = 1; i <= n; ++i) {
        float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
        Input::get().mouseMove(inside(centre + Vec2{std::cos(a), std::sin(a)} * radius));
        step();
    }
    Input::get().mouseUp(centre);
    step();
}

void Monkey::backKey() {
    note("key back");
    Input::get().backKey();
    step();
}

bool Monkey::tapObject(const std::string& name) {
    std::optional<Vec2> p = pressPointOfNamed(name);
    if (!p) return false;
    note("tap " + name);
    // tap() adds a note with the coordinates, so a named tap fills two places in the recent list.
    tap(*p, frames(1, 8));
    return true;
}

// Stuck: nothing can be pressed for a while, or the clock stands still with no popup holding it.
std::optional<std::string> Monkey::stuck() {
    // Both must hold in the same frame: something to press, and a clock that runs at 1 or is
    // paused on purpose.
    if (settle(kSettleSeconds, [this] {
            float scale = engine().time().timeScale;
            return somethingPressable() && (scale == 1 || probe_.pausedOnPurpose());
        }))
        return std::nullopt;
    if (!somethingPressable())
        return "nothing pressable within " + std::to_string(static_cast<int>(kSettleSeconds)) + " s (time scale " +
               std::to_string(engine().time().timeScale) + ")";
    return "time scale " + std::to_string(engine().time().timeScale) + " with no popup up";
}

// A pause a popup holds ends when the popup's own buttons answer it.
std::optional<std::string> Monkey::cannotResume() {
    // Answering one popup may bring up another, so the buttons are tried for up to four rounds.
    // The scale is tested again before each tap, so that no button is tapped once time runs.
    for (int round = 0; round < 4 && engine().time().timeScale != 1; ++round)
        for (const std::string& name : probe_.waysOut)
            if (engine().time().timeScale != 1 && tapObject(name))
                settle(kResumeSeconds, [] { return engine().time().timeScale == 1; });
    if (engine().time().timeScale == 1) return std::nullopt;
    return "the popup's buttons left the time scale at " + std::to_string(engine().time().timeScale);
}

bool Monkey::somethingPressable() const { return !pressableObjects().empty(); }

bool Monkey::settle(float seconds, const std::function<bool()>& done) {
    // Counts 60 frames to a second: 3 seconds are at most 180 steps. The condition is tested
    // before each step, and once more at the end to see what the last step did.
    for (int i = static_cast<int>(seconds * 60); i > 0; --i) {
        if (done()) return true;
        step();
    }
    return done();
}

Vec2 Monkey::randomPoint() {
    Vec2 size = Camera::screenSize();
    return {std::uniform_real_distribution<float>(0, size.x - 1)(random_),
            std::uniform_real_distribution<float>(0, size.y - 1)(random_)};
}

Vec2 Monkey::somewhere() {
    if (std::uniform_int_distribution<int>(0, 1)(random_) == 0) {
        std::vector<GameObject*> objects = pressableObjects();
        if (!objects.empty()) {
            GameObject* o = objects[std::uniform_int_distribution<std::size_t>(0, objects.size() - 1)(random_)];
            // An object whose press point is off screen falls through to a random point.
            if (std::optional<Vec2> p = onScreen(PointerRouter::pressPoint(*o))) return *p;
        }
    }
    return randomPoint();
}

int Monkey::frames(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }

void Monkey::step() {
    host_.step();
    ++frames_;
}

void Monkey::note(std::string what) {
    recent_.push_back(engine().scenes().activeName() + ": " + std::move(what));
    // Drops the oldest note, so that the report shows the latest ones in the order they happened.
    if (recent_.size() > kRecentGestures) recent_.pop_front();
}

std::string Monkey::recent() const {
    std::string text;
    for (const std::string& g : recent_) text += (text.empty() ? "" : "; ") + g;
    return text;
}

}  // namespace tt
