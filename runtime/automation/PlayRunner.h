#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <random>
#include <set>
#include <string>

#include "runtime/automation/GameProbe.h"
#include "runtime/automation/PlayScript.h"
#include "runtime/core/Math.h"
#include "runtime/render/PictureAlpha.h"

namespace tt {

class GameObject;

// What a script needs from the program around the game. The main program drives the real platform;
// tests drive a hand-built scene.
class PlayHost {
public:
    virtual ~PlayHost() = default;
    // One frame of 1/60 s: pump the platform, step the engine, present.
    virtual void step() = 0;
    // Writes the current frame as PNG to pngPath (maybe finished in the background); false when it could not.
    virtual bool screenshot(const std::string& pngPath) = 0;
    // Where a script's relative `shot` paths go (absolute); the working folder unless the host keeps
    // its own.
    virtual std::filesystem::path shotsFolder() const;
    // Waits for the screenshots still being written; false when one failed (its error is logged).
    virtual bool finishScreenshots() { return true; }
    // Replaces the active scene by NAME at once; false when there is no such scene.
    virtual bool loadScene(const std::string& name) = 0;
    // How opaque each pixel of a picture is; null when the host cannot tell (then its rectangle counts).
    virtual std::shared_ptr<const AlphaMask> pictureAlpha(const std::string& /*imageId*/) { return nullptr; }
};

// What chaos does: disturb the game between the script's steps, or, while the script drags, press
// a second finger on the dragged item, on another thing a finger can take, or on the settings gear.
enum class ChaosMode { Disturb, SecondFinger };

// Runs a parsed script against the current engine, feeding the pointer through Input as a finger would.
class PlayRunner {
public:
    static constexpr float kFrame = 1.0f / 60;

    PlayRunner(const Script& script, PlayHost& host);
    // nullopt when every line held and every error line logged during the run was expected (expect error),
    // else "FILE:LINE: expected …, got …" for the first line that did not hold, or
    // "FILE: unexpected error line: TEXT".
    std::optional<std::string> run();
    // Chaos: between the script's steps, at random, the game is disturbed as a restless child or the
    // phone would (taps on empty places, the back key answered no, the settings menu opened and closed,
    // the app sent away and back); the script must still hold.
    // With ChaosMode::SecondFinger the script's own finger is touch 0, as on a phone.
    void addChaos(GameProbe probe, std::uint32_t seed, ChaosMode mode = ChaosMode::Disturb);
    int disturbances() const { return disturbances_; }

private:
    struct Subject;
    void runCommand(const PlayCommand& c);
    void runOn(const PlayCommand& c, const Subject& s);
    void runUntil(const PlayCommand& c, const Subject* s);
    void runExpect(const PlayCommand& c, const Subject* s);
    void runPointer(const PlayCommand& c, const Subject* s);
    void runGesture(const PlayCommand& c, const Subject& s);
    void runChase(const PlayCommand& c, const Subject& s);
    std::optional<Vec3> chaseAim(const PlayPoint& p, const GameObject& part);
    GameObject* nearestTagged(const std::string& tag, const GameObject& part);
    // What the until line waits for, and a check that says what there is instead while it is unmet.
    std::function<std::optional<std::string>()> condition(const PlayCommand& c, const Subject* s, std::string& wanted);
    void runShot(const std::string& file);
    void expectVisible(const PlayCommand& c, const Subject& s, const GameObject& o);
    void expectSparkle(const PlayCommand& c, const Subject& s, const GameObject& o);
    void runFinger(const PlayCommand& c, const Subject* s);

    static GameObject* resolve(const Subject& s);
    GameObject& need(const Subject& s) const;
    Vec3 worldPoint(const PlayPoint& p, const Subject* s, const GameObject* dragged) const;
    Vec2 screenPoint(Vec3 world) const;
    std::optional<std::string> findLog(const std::string& text);
    std::optional<std::string> findError(const std::string& text);
    std::optional<std::string> unexpectedError() const;

    void step();
    void stepFor(float seconds);
    void fingerDown(Vec2 at);
    void fingerTo(Vec2 at);
    void fingerUp();
    // With a dragged item, chaos may press a second finger on the way.
    void glide(Vec2 from, Vec2 to, int frames, const GameObject* dragged = nullptr);
    bool fingerIsATouch() const { return chaos_ && chaosMode_ == ChaosMode::SecondFinger; }
    std::optional<Vec2> secondFingerSpot(const GameObject& dragged);
    // Whether chaos may disturb the game before the script's line `next`.
    bool disturbableBefore(std::size_t next) const;
    void maybeDisturb(std::size_t next);
    // Disturbs the game once; says how.
    std::string disturb();
    void tapAt(Vec2 at, int holdFrames);
    bool tapNamed(const std::string& name);
    void waitFor(const std::function<bool()>& done, float seconds, const std::string& what);

    const Script& script_;
    PlayHost& host_;
    std::size_t logCursor_ = 0;
    std::size_t firstLine_ = 0;    // the log line the run started at
    std::size_t errorCursor_ = 0;  // error lines before it are expected or already reported
    std::set<std::size_t> expectedErrors_;
    bool fingerDown_ = false;
    Vec2 finger_;
    std::map<int, Vec2> fingers_;  // finger N: the numbered fingers down, where they are
    std::optional<GameProbe> chaos_;
    std::mt19937 chaosRandom_;
    ChaosMode chaosMode_ = ChaosMode::Disturb;
    int disturbances_ = 0;
    // chase: targets the part has reached (or given up on), and the one it follows since when
    std::set<std::uint64_t> reached_;
    std::uint64_t chased_ = 0;
    int chasedFrames_ = 0;
};

// Parses and runs FILE. 0: every line held; 1: a line failed; 2: the script could not be read or parsed.
// Messages go to err as "FILE:LINE: …".
int runPlayScript(const std::string& file, PlayHost& host, std::ostream& err);
// The same with chaos of the given seed.
int runPlayScriptWithChaos(const std::string& file, PlayHost& host, GameProbe probe, std::uint32_t seed,
                           std::ostream& err, ChaosMode mode = ChaosMode::Disturb);

}  // namespace tt
