/*
 * Plays a parsed script against the running game: it feeds touches and keys to Input, advances the
 * host frame by frame, and compares the scene, the log and the drawn frame with what a line
 * expects. run() hands the commands in order to runCommand(), which settles the object a command
 * is about and passes it on to a wait, an expectation, a pointer gesture or a chase. A command
 * that cannot go on throws StepFailure, which run() turns into its result. Finger state and log
 * cursors carry over from line to line, so the order of commands matters. Chaos, added before
 * run(), puts random disturbances between commands or a second finger into drags.
 */
#include "runtime/automation/PlayRunner.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <utility>

#include "runtime/audio/AudioSource.h"
#include "runtime/automation/ObjectProbe.h"
#include "runtime/automation/Sighting.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"
#include "runtime/filesystem/FileSystem.h"
#include "runtime/input/Input.h"
#include "runtime/input/PointerRouter.h"
#include "runtime/services/Application.h"
#include "runtime/physics/Collider.h"
#include "runtime/render/Camera.h"
#include "runtime/render/FrameBuilder.h"
#include "runtime/render/ParticleEffect.h"
#include "runtime/render/Sprite.h"
#include "runtime/ui/UIImage.h"
#include "runtime/ui/UIText.h"
#include "runtime/ui/UiFrame.h"

namespace tt {

// The object a command acts on: looked up by name each time, or by id once a tag has picked it.
struct PlayRunner::Subject {
    std::string name;
    // 0 means no id: resolve() then goes by name on each lookup, so a replacement object of that
    // name is found too. A nonzero id keeps apart tagged objects that share a path.
    std::uint64_t id = 0;
    std::string label;  // how messages name it
};

namespace {

// Seconds the finger glides from the object's centre to the spot it rubs.
constexpr float kRubApproach = 0.3f;
// World units from the rubbed spot to the square's sides, so the square is 0.2 wide.
constexpr float kRubReach = 0.1f;
constexpr float kCircleRadius = 1;
// Slack of compare() for Equal: a wanted 0.5 accepts 0.5005 but not 0.502.
constexpr float kEqualAlpha = 0.001f;
constexpr float kEqualTimeScale = 0.0001f;
// A quick child's finger: world units per second while chasing.
constexpr float kChaseSpeed = 9;
// A target not reached in this time is left for later, so one out of reach cannot hold up the chase.
constexpr float kChaseGiveUp = 3;
// World units between two centres that count as a touch when either object has no collider in the
// world to compare.
constexpr float kTouchDistance = 0.1f;
// The script's own finger in a second-finger pass, and the one that comes to disturb it.
constexpr int kScriptTouch = 0;
constexpr int kSecondTouch = 1;
// expect sparkle: how far back an effect's start counts, in scaled seconds.
constexpr double kSparkleWindow = 1;

// Ends the current command; run() turns it into the "FILE:LINE: …" line.
struct StepFailure {
    std::string message;
};
// Being noreturn, it lets callers use a pointer or optional right after "if (!x) fail(...)".
// StepFailure is no std::exception, so only a handler for that type, as in run(), or a catch-all
// stops it.
[[noreturn]] void fail(std::string message) { throw StepFailure{std::move(message)}; }

std::string inQuotes(const std::string& s) { return "\"" + s + "\""; }

// Up to three decimals, without trailing zeros.
std::string number(float v) {
    // The longest float in this format takes 44 characters and the terminator: sign, 39 digits,
    // point and three decimals.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.3f", v);
    std::string s = buf;
    // The format puts in a decimal point, so only zeros after it can go: "0.500" becomes "0.5",
    // and "100.000" becomes "100.", whose point the next line drops.
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    // A tiny negative such as -0.0001 prints as "-0.000" and is trimmed to "-0".
    return s == "-0" ? "0" : s;
}

// Keeps trailing zeros, unlike number(): pair(1, 2.5, 2) gives "(1.00, 2.50)".
std::string pair(float x, float y, int decimals) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.*f, %.*f)", decimals, x, decimals, y);
    return buf;
}

// A share as a percentage, one decimal at most.
std::string percent(float share) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", share * 100);
    std::string s = buf;
    // 0.5 gives "50.0" and ends as "50 %", while 0.123 stays "12.3 %". The size test keeps size()
    // - 2 from wrapping round.
    if (s.size() > 2 && s.compare(s.size() - 2, 2, ".0") == 0) s.resize(s.size() - 2);
    return s + " %";
}

// Rounds to the nearest frame, so a time under half a frame gives 0. Callers that must move the
// finger at least once wrap it in std::max(1, ...).
int framesFor(float seconds) { return static_cast<int>(std::lround(seconds / PlayRunner::kFrame)); }

// An object already marked for destruction counts as gone, so a command aimed at it by id reports
// none instead of acting on it for its last moments.
GameObject* findById(std::uint64_t id) {
    GameObject* found = nullptr;
    engine().forEachObject([&](GameObject& o) {
        if (!found && o.id() == id && !o.destroyPending()) found = &o;
    });
    return found;
}

// The first of the three components found decides. nullopt means there is nothing to measure,
// which differs from an alpha of 0; the alphas of parents are not multiplied in.
std::optional<float> alphaOf(const GameObject& o) {
    if (auto* s = o.get<Sprite>()) return s->color.a;
    if (auto* i = o.get<UIImage>()) return i->color.a;
    if (auto* t = o.get<UIText>()) return t->color.a;
    return std::nullopt;
}

std::optional<std::string> imageOf(const GameObject& o) {
    if (auto* s = o.get<Sprite>()) return s->image;
    if (auto* i = o.get<UIImage>()) return i->image;
    return std::nullopt;
}

// A NaN in got or want meets none of the comparisons, so the expectation fails.
bool compare(float got, Comparison op, float want) {
    switch (op) {
        case Comparison::Less: return got < want;
        case Comparison::LessOrEqual: return got <= want;
        case Comparison::Greater: return got > want;
        case Comparison::GreaterOrEqual: return got >= want;
        case Comparison::Equal: return std::fabs(got - want) <= kEqualAlpha;
    }
    return false;
}

// The object a command is about, when it has one.
const ObjectRef* subjectRef(const PlayCommand& c) {
    // The pointer leads into the command itself. For a drag or a rub it is the object the finger
    // takes hold of; where the finger goes from there is worked out later by worldPoint(). A null
    // answer sends the command down the branch of runCommand() that needs no subject.
    switch (c.op) {
        case PlayOp::Tap:
        case PlayOp::Press:
        case PlayOp::Move: return c.point.kind == PlayPoint::Kind::Object ? &c.point.object : nullptr;
        case PlayOp::UntilActive:
        case PlayOp::UntilPressable:
        case PlayOp::UntilChildren:
        case PlayOp::Chase:
        case PlayOp::Drag:
        case PlayOp::Rub:
        case PlayOp::Circle:
        case PlayOp::ExpectActive:
        case PlayOp::ExpectInactive:
        case PlayOp::ExpectChildren:
        case PlayOp::ExpectAlpha:
        case PlayOp::ExpectPos:
        case PlayOp::ExpectText:
        case PlayOp::ExpectImage:
        case PlayOp::ExpectPlaying:
        case PlayOp::ExpectSilent:
        case PlayOp::ExpectVisible:
        case PlayOp::ExpectSparkle: return &c.object;
        default: return nullptr;
    }
}

// What a line is to chaos. Every op is named, so that a new one has to be placed.
enum class LineKind {
    Check,   // looks at what the lines before it left: nothing may come between
    Wait,    // lets time run: disturbed only when no check follows it
    Act,     // a fresh press or the back key: the game is at rest before it
    Inside,  // part of something under way (a finger down, a scene to load, a chase counting)
};

LineKind kindOf(PlayOp op) {
    switch (op) {
        case PlayOp::ExpectScene:
        case PlayOp::ExpectActive:
        case PlayOp::ExpectInactive:
        case PlayOp::ExpectChildren:
        case PlayOp::ExpectAlpha:
        case PlayOp::ExpectPos:
        case PlayOp::ExpectLog:
        case PlayOp::ExpectError:
        case PlayOp::ExpectTimescale:
        case PlayOp::ExpectText:
        case PlayOp::ExpectImage:
        case PlayOp::ExpectPlaying:
        case PlayOp::ExpectSilent:
        case PlayOp::ExpectVisible:
        case PlayOp::ExpectSparkle:
        // A screenshot is a check too: it records what the earlier lines left, and a disturbance
        // before it would change the picture.
        case PlayOp::Shot: return LineKind::Check;
        case PlayOp::Wait:
        case PlayOp::UntilLog:
        case PlayOp::UntilActive:
        case PlayOp::UntilScene:
        case PlayOp::UntilPressable:
        case PlayOp::UntilChildren: return LineKind::Wait;
        case PlayOp::Tap:
        case PlayOp::Press:
        case PlayOp::Drag:
        case PlayOp::Rub:
        case PlayOp::Circle:
        case PlayOp::KeyBack: return LineKind::Act;
        case PlayOp::Scene:
        case PlayOp::Chase:
        case PlayOp::Move:
        case PlayOp::Release: return LineKind::Inside;
    }
    // Reached only by a value outside the enum; Inside is an answer that forbids a disturbance.
    return LineKind::Inside;
}

}  // namespace

PlayRunner::PlayRunner(const Script& script, PlayHost& host) : script_(script), host_(host) {}

// The first failing command ends the run. The log is searched for unexpected error lines only
// after all commands have passed, so a failure hides them.
std::optional<std::string> PlayRunner::run() {
    // Lines logged before the script started are not its concern: with 40 lines in the log, error
    // lines count from index 40 on.
    firstLine_ = errorCursor_ = Log::lines().size();
    // A second finger is met as a player's game meets it, not as a room loaded on its own would.
    if (fingerIsATouch()) chaos_->asPlayed();
    for (std::size_t i = 0; i < script_.commands.size(); ++i) {
        const PlayCommand& c = script_.commands[i];
        try {
            // Inside the try block, so that a failing disturbance is reported under the line of
            // the command it came before.
            maybeDisturb(i);
            runCommand(c);
        } catch (const StepFailure& f) {
            // This path leaves the function, so the call after the loop is not reached and the
            // pictures taken so far are finished here.
            host_.finishScreenshots();
            return script_.file + ":" + std::to_string(c.line) + ": " + f.message;
        }
    }
    host_.finishScreenshots();  // a screenshot that could not be written is an error line
    // The message has no line number, since the script's line that caused the error is not
    // recorded.
    if (auto error = unexpectedError()) return script_.file + ": unexpected error line: " + *error;
    return std::nullopt;
}

// A command about a named object is passed on with the name, to be looked up when needed. One
// about a tag is run in full for one tagged object after another, so a tap on three tagged objects
// makes three separate taps.
void PlayRunner::runCommand(const PlayCommand& c) {
    const ObjectRef* ref = subjectRef(c);
    if (!ref) {
        switch (c.op) {
            case PlayOp::Scene:
                if (!host_.loadScene(c.text)) fail("expected scene " + inQuotes(c.text) + " to load, got no such scene");
                // Later log commands match only lines written after the load. The error cursor
                // stays where it is, so an error logged while loading can still be expected, and
                // fails the run if it is not.
                logCursor_ = Log::lines().size();
                return;
            case PlayOp::Wait: return stepFor(c.seconds);
            case PlayOp::KeyBack:
                Input::get().backKey();
                return step();
            case PlayOp::Shot: return runShot(c.text);
            case PlayOp::UntilLog:
            case PlayOp::UntilScene: return runUntil(c, nullptr);
            case PlayOp::ExpectScene:
            case PlayOp::ExpectLog:
            case PlayOp::ExpectError:
            case PlayOp::ExpectTimescale: return runExpect(c, nullptr);
            // Left here are taps, presses and moves aimed at something other than an object, and
            // releases. A finger number of 0 or more picks the numbered touches over the single
            // finger.
            default: return c.finger >= 0 ? runFinger(c, nullptr) : runPointer(c, nullptr);
        }
    }
    if (!ref->byTag) return runOn(c, Subject{ref->name, 0, inQuotes(ref->name)});
    std::vector<GameObject*> tagged = engine().findWithTag(ref->name);
    if (tagged.empty()) fail("expected an active object tagged " + inQuotes(ref->name) + ", got none");
    std::vector<Subject> subjects;
    // Paths and ids are copied before the first command runs, because running it lets frames pass
    // in which the other tagged objects may be destroyed. An id then finds nothing, where the kept
    // pointer would dangle.
    for (GameObject* o : tagged) subjects.push_back({o->path(), o->id(), inQuotes(o->path())});
    for (const Subject& s : subjects) runOn(c, s);
}

// The default takes the expectations only: the other ops for which subjectRef() gives an object
// are named above it.
void PlayRunner::runOn(const PlayCommand& c, const Subject& s) {
    switch (c.op) {
        case PlayOp::UntilActive:
        case PlayOp::UntilPressable:
        case PlayOp::UntilChildren: return runUntil(c, &s);
        case PlayOp::Chase: return runChase(c, s);
        case PlayOp::Tap:
        case PlayOp::Press:
        case PlayOp::Move: return c.finger >= 0 ? runFinger(c, &s) : runPointer(c, &s);
        case PlayOp::Drag:
        case PlayOp::Rub:
        case PlayOp::Circle: return runGesture(c, s);
        default: return runExpect(c, &s);
    }
}

// Builds the test that runUntil() and runChase() repeat once a frame, and writes what is awaited
// into wanted for the failure message. The test returns nullopt once the condition holds, else
// what there is instead. It keeps the addresses of c and s, so both must outlive it.
std::function<std::optional<std::string>()> PlayRunner::condition(const PlayCommand& c, const Subject* s,
                                                                  std::string& wanted) {
    std::function<std::optional<std::string>()> unmet;  // what there is instead, while the wait goes on
    switch (c.op) {
        case PlayOp::UntilLog:
            wanted = "log " + inQuotes(c.text);
            // A match moves the log cursor, so a test that has succeeded must not be called again:
            // it would go on to look for the next such line. Both callers stop at the first
            // nullopt.
            unmet = [this, &c]() -> std::optional<std::string> { return findLog(c.text); };
            break;
        case PlayOp::UntilScene:
            wanted = "scene " + inQuotes(c.text);
            unmet = [&c]() -> std::optional<std::string> {
                const std::string& now = engine().scenes().activeName();
                if (now == c.text) return std::nullopt;
                return inQuotes(now);
            };
            break;
        case PlayOp::UntilActive:
            wanted = s->label + " active";
            unmet = [s]() -> std::optional<std::string> {
                GameObject* o = resolve(*s);
                if (!o) return "none";
                if (!o->activeInHierarchy()) return "inactive";
                return std::nullopt;
            };
            break;
        case PlayOp::UntilChildren:
            wanted = s->label + " with " + std::string(c.comparison == Comparison::Equal ? "" : "at least ") +
                     std::to_string(c.count) + " children";
            unmet = [&c, s]() -> std::optional<std::string> {
                GameObject* o = resolve(*s);
                if (!o) return "none";
                // Anything but Equal reads as "at least": with a count of 3, five children satisfy
                // it unless the comparison is Equal.
                if (o->childCount() == c.count || (c.comparison != Comparison::Equal && o->childCount() > c.count))
                    return std::nullopt;
                return std::to_string(o->childCount());
            };
            break;
        // Also uses s, so only the log and scene conditions may come with a null subject.
        default:
            wanted = s->label + " pressable";
            unmet = [s] { return notPressable(resolve(*s)); };
            break;
    }
    return unmet;
}

void PlayRunner::runUntil(const PlayCommand& c, const Subject* s) {
    std::string wanted;
    auto unmet = condition(c, s, wanted);
    const int limit = framesFor(c.seconds);
    // Tests before it steps, so a condition that already holds costs no frame. With a limit of 2
    // it tests at frames 0, 1 and 2, steps twice, and fails on the third test.
    for (int frame = 0;; ++frame) {
        std::optional<std::string> got = unmet();
        if (!got) return;
        if (frame >= limit) fail("expected " + wanted + " within " + number(c.seconds) + " s, got " + *got);
        step();
    }
}

// Looks once at the present state and lets no frame pass; a script that has to wait uses an until
// command first. s may be null only for the ops of the first switch.
void PlayRunner::runExpect(const PlayCommand& c, const Subject* s) {
    switch (c.op) {
        case PlayOp::ExpectScene: {
            const std::string& now = engine().scenes().activeName();
            if (now != c.text) fail("expected scene " + inQuotes(c.text) + ", got " + inQuotes(now));
            return;
        }
        case PlayOp::ExpectLog:
            // A match is used up: expecting the same text twice needs two log lines.
            if (auto got = findLog(c.text)) fail("expected log " + inQuotes(c.text) + ", got " + *got);
            return;
        case PlayOp::ExpectError:
            if (auto got = findError(c.text)) fail("expected an error line " + inQuotes(c.text) + ", got " + *got);
            return;
        case PlayOp::ExpectTimescale: {
            float now = engine().time().timeScale;
            if (std::fabs(now - c.value) > kEqualTimeScale)
                fail("expected timescale " + number(c.value) + ", got " + number(now));
            return;
        }
        default: break;
    }
    // A missing object fails here, so expecting an object inactive demands that it exists.
    GameObject& o = need(*s);
    switch (c.op) {
        case PlayOp::ExpectActive:
            if (!o.activeInHierarchy()) fail("expected " + s->label + " active, got inactive");
            return;
        case PlayOp::ExpectInactive:
            if (o.activeInHierarchy()) fail("expected " + s->label + " inactive, got active");
            return;
        case PlayOp::ExpectChildren:
            // The count must match exactly here, whereas waiting for children can also accept
            // more.
            if (o.childCount() != c.count)
                fail("expected " + s->label + " to have " + std::to_string(c.count) + " children, got " +
                     std::to_string(o.childCount()));
            return;
        case PlayOp::ExpectAlpha: {
            std::optional<float> a = alphaOf(o);
            if (!a) fail("expected a sprite, UI image or UI text on " + s->label + ", got none");
            if (!compare(*a, c.comparison, c.value))
                fail("expected alpha of " + s->label + " " + comparisonSymbol(c.comparison) + " " + number(c.value) +
                     ", got " + number(*a));
            return;
        }
        case PlayOp::ExpectPos: {
            Vec3 p = o.position();
            float off = (p.xy() - c.position).magnitude();
            // Depth is left out of the distance. The negated form makes a NaN position fail, which
            // "off > tolerance" would let through.
            if (!(off <= c.tolerance))
                fail("expected " + s->label + " at " + pair(c.position.x, c.position.y, 2) + " within " +
                     number(c.tolerance) + ", got " + pair(p.x, p.y, 2));
            return;
        }
        case PlayOp::ExpectImage: {
            std::optional<std::string> id = imageOf(o);
            if (!id) fail("expected a sprite or UI image on " + s->label + ", got none");
            if (*id != c.text) fail("expected image " + inQuotes(c.text) + " on " + s->label + ", got " + inQuotes(*id));
            return;
        }
        case PlayOp::ExpectVisible: return expectVisible(c, *s, o);
        case PlayOp::ExpectSparkle: return expectSparkle(c, *s, o);
        case PlayOp::ExpectPlaying:
        case PlayOp::ExpectSilent: {
            auto* source = o.get<AudioSource>();
            if (!source) fail("expected an audio source on " + s->label + ", got none");
            const bool want = c.op == PlayOp::ExpectPlaying;
            // isPlaying() speaks for the main clip alone: a source that is paused, or has only
            // one-shots sounding, counts as silent.
            if (source->isPlaying() != want)
                fail("expected " + s->label + (want ? " playing" : " silent") + ", got " + (want ? "silent" : "playing"));
            return;
        }
        default: {
            auto* t = o.get<UIText>();
            if (!t) fail("expected a UI text on " + s->label + ", got none");
            if (t->text() != c.text) fail("expected text " + inQuotes(c.text) + " in " + s->label + ", got " + inQuotes(t->text()));
            return;
        }
    }
}

void PlayRunner::runPointer(const PlayCommand& c, const Subject* s) {
    // Handled before the aim is worked out, because a release has no point: the finger lifts where
    // it is.
    if (c.op == PlayOp::Release) {
        if (!fingerDown_) fail("expected a finger down to release, got none");
        fingerUp();
        return step();
    }
    Vec2 at = screenPoint(worldPoint(c.point, s, nullptr));
    if (c.op == PlayOp::Move) {
        // At least one frame, so that even a very short move arrives. No dragged object is passed
        // on, which keeps the second finger of chaos out of plain moves.
        if (c.seconds > 0) return glide(finger_, at, std::max(1, framesFor(c.seconds)));
        fingerTo(at);
        return step();
    }
    fingerDown(at);
    step();
    if (c.op == PlayOp::Press) return;
    // Starts at 1 because the step after the press is already the first held frame: a hold of 3
    // frames steps once above and twice here. A hold of 0 or 1 frames adds nothing.
    for (int i = 1; i < framesFor(c.seconds); ++i) step();
    fingerUp();
    step();
}

// finger N: a numbered touch of its own, beside the others, for two-finger play.
void PlayRunner::runFinger(const PlayCommand& c, const Subject* s) {
    const int n = c.finger;
    const std::string name = "finger " + std::to_string(n);
    // fingers_ maps the number of a touch that is down to its last screen position; a number not
    // in it is up.
    auto down = fingers_.find(n);
    if (c.op == PlayOp::Press) {
        if (down != fingers_.end())
            fail("expected " + name + " up before a new press, got it still down (add " + name + " release)");
        // The other half of the check in fingerDown(): the single finger and numbered ones exclude
        // each other. In a second-finger pass the single finger is touch 0 and its disturber touch
        // 1, numbers a script's own fingers could have as well.
        if (fingerDown_) fail("expected the single finger up before " + name + " presses, got it down (add a release)");
        Vec2 at = screenPoint(worldPoint(c.point, s, nullptr));
        Input::get().touchDown(n, at);
        fingers_[n] = at;
        return step();
    }
    if (down == fingers_.end())
        fail("expected " + name + " down to " + (c.op == PlayOp::Move ? "move" : "release") + ", got it up");
    if (c.op == PlayOp::Release) {
        // The stored position must be read before the entry is erased, which ends the iterator.
        Input::get().touchUp(n, down->second);
        fingers_.erase(down);
        return step();
    }
    const Vec2 from = down->second, to = screenPoint(worldPoint(c.point, s, nullptr));
    const int frames = c.seconds > 0 ? std::max(1, framesFor(c.seconds)) : 1;
    // Counting from 1 spares a frame without movement and lands the last one on the target: over 4
    // frames the finger stands at 1/4, 1/2, 3/4 and the full way.
    for (int i = 1; i <= frames; ++i) {
        // Written through the iterator into fingers_, so that a later move or release starts from
        // where this one ended.
        down->second = from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames));
        Input::get().touchMove(n, down->second);
        step();
    }
}

// The object's centre is read once, before the press, and the paths of a rub and a circle are laid
// out from positions taken then. Apart from a drag told to keep holding, the gesture ends with the
// finger up and one more frame.
void PlayRunner::runGesture(const PlayCommand& c, const Subject& s) {
    GameObject& o = need(s);
    Vec3 centre = centreOf(o);
    Vec2 start = screenPoint(centre);
    if (c.op == PlayOp::Drag) {
        // Worked out before the press, so a missing or off-screen target fails with the finger
        // still up. A target that moves during the drag is not followed.
        Vec2 target = screenPoint(worldPoint(c.point, nullptr, &o));
        fingerDown(start);
        step();
        // Passing the object marks this glide as a drag, the kind a second-finger pass may
        // disturb.
        glide(start, target, std::max(1, framesFor(c.seconds)), &o);
        // The finger stays down for later lines, which have to move or release it: a fresh press
        // would fail in fingerDown().
        if (c.keepHolding) return;
    } else if (c.op == PlayOp::Rub) {
        Vec3 spot = worldPoint(c.point, nullptr, &o);
        // Corners of the rubbed square, in the order the finger visits them: it moves on every frame.
        const Vec3 corners[] = {{kRubReach, kRubReach, 0}, {-kRubReach, -kRubReach, 0}, {kRubReach, -kRubReach, 0},
                                {-kRubReach, kRubReach, 0}};
        Vec2 around[4];
        // Converting the corners here makes one that is off screen fail before the finger goes
        // down.
        for (int i = 0; i < 4; ++i) around[i] = screenPoint(spot + corners[i]);
        fingerDown(start);
        step();
        glide(start, screenPoint(spot), framesFor(kRubApproach));
        for (int i = 0; i < framesFor(c.seconds); ++i) {
            // Successive corners differ by at least 0.2 world units, also on the way from the
            // fourth back to the first, so no frame of the rub repeats a position.
            fingerTo(around[i % 4]);
            step();
        }
    } else {
        // The whole circle lies inside the square through these four points.
        for (Vec3 d : {Vec3{kCircleRadius, 0, 0}, Vec3{-kCircleRadius, 0, 0}, Vec3{0, kCircleRadius, 0},
                       Vec3{0, -kCircleRadius, 0}})
            screenPoint(centre + d);
        // The four points were converted for the on-screen check alone; a failure there comes
        // before this press.
        fingerDown(start);
        step();
        // Moves out from the centre to angle 0 first, so that the sweep begins on the circle.
        fingerTo(screenPoint(centre + Vec3{kCircleRadius, 0, 0}));
        step();
        const int n = std::max(1, framesFor(c.seconds));
        // c.value counts turns: 1.5 turns give a sweep of 3 pi, negative when clockwise. Split
        // over n frames, one full turn with n = 4 stops at a quarter, a half, three quarters and
        // the whole.
        const float sweep = (c.clockwise ? -2 : 2) * kPi * c.value;
        for (int i = 1; i <= n; ++i) {
            float a = sweep * static_cast<float>(i) / static_cast<float>(n);
            fingerTo(screenPoint(centre + Vec3{std::cos(a), std::sin(a), 0} * kCircleRadius));
            step();
        }
    }
    fingerUp();
    step();
}

// Holds the tool and steers it, a finger's step per frame, so that its part follows the target; with a tag,
// the nearest tagged object on screen that the part has not reached yet. Ends when the condition holds.
void PlayRunner::runChase(const PlayCommand& c, const Subject& s) {
    GameObject& tool = need(s);
    GameObject* part = tool.findChild(c.part.name);
    if (!part) fail("expected part " + inQuotes(c.part.name) + " of " + s.label + ", got none");
    // The chase ends on this nested command, so condition must not be empty.
    const PlayCommand& until = c.condition.front();
    // Must stay alive through the loop, as the test built from it keeps its address.
    Subject about{until.object.name, 0, inQuotes(until.object.name)};
    std::string wanted;
    auto unmet = condition(until, &about, wanted);
    // Starts the rounds afresh, so targets reached in an earlier chase are visited again; a
    // chased_ of 0 makes nearestTagged() pick a new target.
    reached_.clear();
    chased_ = 0;
    fingerDown(screenPoint(centreOf(tool)));
    step();
    const int limit = framesFor(c.seconds);
    for (int frame = 0;; ++frame) {
        std::optional<std::string> got = unmet();
        if (!got) break;
        if (frame >= limit) fail("expected " + wanted + " within " + number(c.seconds) + " s, got " + *got);
        Camera* camera = Camera::main();
        std::optional<Vec3> aim = chaseAim(c.point, *part);
        // Without a camera or a target the finger rests but frames still pass, so a target that
        // appears later is taken up and the time limit keeps running.
        if (camera && aim) {
            Vec3 delta = *aim - centreOf(*part);
            // A difference in depth would otherwise use up part of the frame's allowed distance
            // without moving the finger.
            delta.z = 0;
            const float most = kChaseSpeed * kFrame;
            // Shortens the step and keeps its direction: if most were 0.15, a delta of length 3
            // would be multiplied by 0.05.
            if (delta.magnitude() > most) delta = delta * (most / delta.magnitude());
            // The finger is shifted by what the part still lacks, not sent to the target itself.
            // That keeps the offset between finger and part, and brings the part's centre to the
            // aim.
            Vec3 next = camera->worldToScreen(camera->screenToWorld({finger_.x, finger_.y, 0}) + delta);
            Vec2 size = Camera::screenSize();
            // A target near the edge can ask for a finger position beyond the screen. std::clamp
            // needs its bounds in order, so the screen must be at least one pixel each way.
            fingerTo({std::clamp(next.x, 0.0f, size.x - 1), std::clamp(next.y, 0.0f, size.y - 1)});
        }
        step();
    }
    fingerUp();
    step();
}

// Called again each frame, so a moving target is followed. nullopt means there is nothing to aim
// at for now, which the chase takes as a reason to wait, not to fail.
std::optional<Vec3> PlayRunner::chaseAim(const PlayPoint& p, const GameObject& part) {
    if (p.kind == PlayPoint::Kind::World) return Vec3{p.world.x, p.world.y, 0};
    GameObject* target = p.object.byTag ? nearestTagged(p.object.name, part) : findByName(p.object.name);
    if (!target) return std::nullopt;
    return centreOf(*target) + Vec3{p.offset.x, p.offset.y, 0};
}

// Stays with its current target until that is touched, has taken too long or has left the screen,
// and only then looks for the nearest. Picking anew each frame could make the finger waver between
// two targets about equally far away.
GameObject* PlayRunner::nearestTagged(const std::string& tag, const GameObject& part) {
    auto touching = [&part](const GameObject& o) {
        const Collider* a = part.get<Collider>();
        const Collider* b = o.get<Collider>();
        // Bounds are compared only when both colliders are in the world; otherwise the distance
        // between the centres decides.
        if (a && b && a->inWorld() && b->inWorld()) return a->worldBounds().overlapsXY(b->worldBounds());
        return (centreOf(o) - centreOf(part)).magnitude() <= kTouchDistance;
    };
    auto onScreen = [](const GameObject& o) {
        Camera* camera = Camera::main();
        if (!camera) return false;
        Vec3 at = camera->worldToScreen(centreOf(o));
        Vec2 size = Camera::screenSize();
        return at.x >= 0 && at.y >= 0 && at.x < size.x && at.y < size.y;
    };
    if (GameObject* current = chased_ ? findById(chased_) : nullptr) {
        // The frame count goes up only while the target is untouched. A target given up or gone
        // off screen joins the reached ones, so it has to wait until the others have had their
        // turn.
        if (touching(*current) || ++chasedFrames_ > framesFor(kChaseGiveUp) || !onScreen(*current))
            reached_.insert(chased_);
        else
            return current;
    }
    GameObject* nearest = nullptr;
    float best = 0;
    // The first pass skips reached targets. If A and B are both reached, it finds none and clears
    // the set, and the second pass takes the nearer of the two. With nothing on screen both passes
    // fail and the result is null.
    for (int pass = 0; pass < 2 && !nearest; ++pass) {
        for (GameObject* o : engine().findWithTag(tag)) {
            if (reached_.count(o->id()) || !onScreen(*o)) continue;
            float d = (centreOf(*o) - centreOf(part)).magnitude();
            if (!nearest || d < best) nearest = o, best = d;
        }
        if (!nearest) reached_.clear();  // every one has had its turn: round again
    }
    chased_ = nearest ? nearest->id() : 0;
    chasedFrames_ = 0;
    return nearest;
}

// Builds the draw list for the present state and measures how much of the object's picture is
// seen, off screen or covered by others, using the alpha of the pictures as the host supplies it.
void PlayRunner::expectVisible(const PlayCommand& c, const Subject& s, const GameObject& o) {
    const auto* sprite = o.get<Sprite>();
    const auto* image = o.get<UIImage>();
    if (!sprite && !image) fail("expected a sprite or UI image on " + s.label + ", got none");
    const std::string wanted = "expected " + s.label + " visible (at least " + number(c.value) + " %), got ";
    if (!o.activeInHierarchy()) fail(wanted + "it inactive");
    Camera* camera = Camera::main();
    if (!camera) fail("expected a main camera, got none");
    DrawList frame = FrameBuilder::build(*camera, Camera::screenSize());
    appendUi(frame, *camera);
    // On an object with both components the sprite's picture is the one measured.
    const std::string& picture = sprite ? sprite->image : image->image;
    const Sighting seen = sight(frame, o, picture, [this](const std::string& id) { return host_.pictureAlpha(id); });
    if (!seen.drawn) {
        // The frame leaves out what lies wholly outside the picture.
        const bool shown = sprite ? sprite->isActiveAndEnabled() && !sprite->image.empty() : false;
        fail(wanted + (shown ? "0 % (all off screen)" : "it hidden (not drawn)"));
    }
    // No share in view, outside or covered means the picture has nothing opaque to see at all.
    if (seen.seen + seen.offScreen + seen.covered <= 0) fail(wanted + "0 % (alpha 0)");
    // Shares run from 0 to 1 while c.value is a percentage. The small addition absorbs rounding: a
    // share of 0.499995 still passes for 50.
    if (seen.seen * 100 + 1e-3f >= c.value) return;
    std::string why;
    if (seen.offScreen > 0) why += percent(seen.offScreen) + " off screen";
    if (seen.covered > 0) {
        GameObject* cover = findById(seen.coveredMostBy);
        why += std::string(why.empty() ? "" : ", ") + percent(seen.covered) + " covered, most by " +
               (cover ? inQuotes(cover->path()) : "an object gone since") + " (" + percent(seen.coveredMost) + ")";
    }
    fail(wanted + percent(seen.seen) + (why.empty() ? "" : ": " + why));
}

void PlayRunner::expectSparkle(const PlayCommand& c, const Subject& s, const GameObject& o) {
    // Near its position or near its picture's centre: pivots are not always in the middle.
    std::vector<Vec3> spots{o.position()};
    if (const auto* sprite = o.get<Sprite>(); sprite && !sprite->image.empty())
        spots.push_back(sprite->worldBounds().center());
    auto distance = [&spots](const EffectStart& e) {
        float best = -1;
        for (Vec3 at : spots) {
            const float d = (e.position.xy() - at.xy()).magnitude();
            if (best < 0 || d < best) best = d;
        }
        return best;
    };
    // This clock stands still while the time scale is 0, so an effect started just before a pause
    // does not grow old during it.
    const double now = engine().time().time;
    const ParticleSystem* particles = engine().system<ParticleSystem>();
    // A local list, because nearest points into it until the message is built.
    const std::vector<EffectStart> starts = particles ? particles->starts() : std::vector<EffectStart>{};
    const EffectStart* nearest = nullptr;  // the nearest recent start, else the nearest kept one
    bool recent = false;
    for (const EffectStart& e : starts) {
        const bool inWindow = now - e.time <= kSparkleWindow + 1e-6;
        // A recent start beats an older one whatever the distances; within the same group the
        // nearer wins. An old start 0.1 away therefore gives way to a recent one 2 away, and the
        // failure message names the likeliest candidate.
        if (!nearest || (inWindow && !recent) || (inWindow == recent && distance(e) < distance(*nearest))) {
            nearest = &e;
            recent = inWindow;
        }
    }
    if (nearest && recent && distance(*nearest) <= c.value) return;
    std::string got = "none";
    if (nearest)
        got = inQuotes(nearest->path) + " " + number(distance(*nearest)) + " away" +
              (recent ? "" : ", started " + number(static_cast<float>(now - nearest->time)) + " s ago");
    fail("expected a particle effect started within " + number(c.value) + " of " + s.label + " in the last second, got " +
         got);
}

std::filesystem::path PlayHost::shotsFolder() const { return files::absolute(".").lexically_normal(); }

void PlayRunner::runShot(const std::string& file) {
    const std::filesystem::path given(file);
    const std::filesystem::path path = given.is_absolute() ? given : host_.shotsFolder() / given;
    std::string error;
    if (!files::makeFolder(path.parent_path(), error)) fail("expected a folder for " + inQuotes(file) + ", got " + error);
    // A false answer fails this line at once. A write that goes wrong later shows up as an error
    // line, which run() looks for once the screenshots are finished.
    if (!host_.screenshot(path.string())) fail("expected a screenshot in " + inQuotes(file) + ", got none (see the log)");
}

GameObject* PlayRunner::resolve(const Subject& s) { return s.id ? findById(s.id) : findByName(s.name); }

// The reference is good for the moment only: a later step may destroy the object.
GameObject& PlayRunner::need(const Subject& s) const {
    GameObject* o = resolve(s);
    if (!o) fail("expected object " + s.label + ", got none");
    return *o;
}

// s is the subject runCommand() has already picked for the point, and null when the point is a
// second place, which is then looked up here. dragged is read only for the kinds that derive a
// name from it, and must not be null for those.
Vec3 PlayRunner::worldPoint(const PlayPoint& p, const Subject* s, const GameObject* dragged) const {
    switch (p.kind) {
        case PlayPoint::Kind::World: return {p.world.x, p.world.y, 0};
        case PlayPoint::Kind::Object: {
            Subject target = s ? *s : Subject{p.object.name, 0, inQuotes(p.object.name)};
            if (!s && p.object.byTag) {
                // A tag in second place names its first object.
                std::vector<GameObject*> tagged = engine().findWithTag(p.object.name);
                if (tagged.empty()) fail("expected an active object tagged " + inQuotes(p.object.name) + ", got none");
                target = {tagged[0]->path(), tagged[0]->id(), inQuotes(tagged[0]->path())};
            }
            return centreOf(need(target)) + Vec3{p.offset.x, p.offset.y, 0};
        }
        default: {
            // For a dragged object called "cup" the target is "cupa" or "cup_a", depending on the
            // kind.
            std::string name = dragged->name + (p.kind == PlayPoint::Kind::Slot ? "a" : "_a");
            return centreOf(need(Subject{name, 0, inQuotes(name)}));
        }
    }
}

Vec2 PlayRunner::screenPoint(Vec3 world) const {
    Camera* camera = Camera::main();
    if (!camera) fail("expected a main camera, got none");
    Vec3 s = camera->worldToScreen(world);
    Vec2 size = Camera::screenSize();
    // The right and upper limits are excluded: on a screen 800 wide, 799.5 passes and 800 fails.
    // The negated form turns away NaN as well.
    if (!(s.x >= 0 && s.y >= 0 && s.x < size.x && s.y < size.y))
        fail("expected a point on screen, got " + pair(world.x, world.y, 1));
    return {s.x, s.y};
}

// Returns nullopt when the text is found, the reverse of what the name suggests. The cursor moves
// past the match: with lines "a", "b", "a", looking for "a" succeeds twice, then gives "none". A
// miss leaves the cursor alone, so a wait can try again.
std::optional<std::string> PlayRunner::findLog(const std::string& text) {
    const auto& lines = Log::lines();
    // If the log has become shorter, a cursor left beyond its end would skip the lines written
    // next.
    logCursor_ = std::min(logCursor_, lines.size());
    for (std::size_t i = logCursor_; i < lines.size(); ++i)
        if (lines[i].text.find(text) != std::string::npos) {
            logCursor_ = i + 1;
            return std::nullopt;
        }
    return "none";
}

// Error lines have their own cursor: each expect error excuses the next error line that matches.
std::optional<std::string> PlayRunner::findError(const std::string& text) {
    const auto& lines = Log::lines();
    for (std::size_t i = std::min(errorCursor_, lines.size()); i < lines.size(); ++i)
        if (lines[i].level == LogLevel::Error && lines[i].text.find(text) != std::string::npos) {
            // The index marks this one line as excused, so log lines must keep their positions
            // during the run. Errors the search passed over stay unexcused: with errors at 5 and
            // 7, expecting the text of 7 leaves 5 to fail the run.
            expectedErrors_.insert(i);
            errorCursor_ = i + 1;
            return std::nullopt;
        }
    return "none";
}

std::optional<std::string> PlayRunner::unexpectedError() const {
    const auto& lines = Log::lines();
    for (std::size_t i = firstLine_; i < lines.size(); ++i)
        if (lines[i].level == LogLevel::Error && !expectedErrors_.count(i)) return lines[i].text;
    return std::nullopt;
}

void PlayRunner::step() { host_.step(); }

void PlayRunner::stepFor(float seconds) {
    for (int i = framesFor(seconds); i > 0; --i) step();
}

void PlayRunner::fingerDown(Vec2 at) {
    if (fingerDown_) fail("expected the finger up before a new press, got it still down (add a release)");
    if (!fingers_.empty()) {
        const std::string n = "finger " + std::to_string(fingers_.begin()->first);
        fail("expected every finger up before a new press, got " + n + " down (add " + n + " release)");
    }
    // A second-finger pass needs the script's finger to be a touch, so that another touch can be
    // down beside it; otherwise it acts as the mouse.
    if (fingerIsATouch())
        Input::get().touchDown(kScriptTouch, at);
    else
        Input::get().mouseDown(at);
    finger_ = at;
    fingerDown_ = true;
}

void PlayRunner::fingerTo(Vec2 at) {
    if (fingerIsATouch())
        Input::get().touchMove(kScriptTouch, at);
    else
        Input::get().mouseMove(at);
    finger_ = at;
}

// Lifts at the last position given to fingerDown() or fingerTo(). Touch or mouse must be the same
// choice as at the press, so the chaos mode must not change while a finger is down.
void PlayRunner::fingerUp() {
    if (fingerIsATouch())
        Input::get().touchUp(kScriptTouch, finger_);
    else
        Input::get().mouseUp(finger_);
    fingerDown_ = false;
}

// In a second-finger pass, half the drags meet a second finger somewhere on the way, held a few
// frames and lifted while the first one still drags.
void PlayRunner::glide(Vec2 from, Vec2 to, int frames, const GameObject* dragged) {
    const bool disturbed = dragged && fingerIsATouch() && std::uniform_int_distribution<int>(0, 1)(chaosRandom_) == 0;
    // 0 matches no frame of the loop, which counts from 1, so an undisturbed glide gets no second
    // press.
    const int pressAt = disturbed ? std::uniform_int_distribution<int>(1, frames)(chaosRandom_) : 0;
    // At least one frame after the press. It is drawn in undisturbed glides too, so adding a glide
    // to a script shifts the random choices that follow for the same seed.
    const int liftAt = pressAt + std::uniform_int_distribution<int>(1, 12)(chaosRandom_);
    std::optional<Vec2> second;
    for (int i = 1; i <= frames; ++i) {
        // When no spot is found, second stays empty and the drag goes on undisturbed.
        if (i == pressAt && (second = secondFingerSpot(*dragged))) {
            ++disturbances_;
            Input::get().touchDown(kSecondTouch, *second);
        }
        // Emptying second here keeps the line after the loop from lifting the same touch twice.
        if (i == liftAt && second) Input::get().touchUp(kSecondTouch, *std::exchange(second, std::nullopt));
        fingerTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
        step();
    }
    // The lift can fall after the drag's end: with 20 frames, a press at 18 and a lift at 23, the
    // touch is still down here.
    if (second) Input::get().touchUp(kSecondTouch, *second);
}

// On the dragged item itself, on something else a finger can take (another tool, a button), or on
// the settings gear.
std::optional<Vec2> PlayRunner::secondFingerSpot(const GameObject& dragged) {
    switch (std::uniform_int_distribution<int>(0, 2)(chaosRandom_)) {
        case 0: return onScreen(screenPoint(centreOf(dragged)));
        case 1: {
            const Vec2 size = Camera::screenSize();
            // Tries a limited number of random points, as a screen may offer nothing else to take
            // hold of; then there is no second finger.
            for (int attempt = 0; attempt < 50; ++attempt) {
                const Vec2 at{std::uniform_real_distribution<float>(0, size.x - 1)(chaosRandom_),
                              std::uniform_real_distribution<float>(0, size.y - 1)(chaosRandom_)};
                const GameObject* target = PointerRouter::targetAt(at);
                if (target && target != &dragged) return at;
            }
            return std::nullopt;
        }
        default: return pressPointOfNamed(chaos_->openMenu);
    }
}

// Has to come before run(), which consults the probe from its start. The seed fixes the sequence
// of random numbers, so a run can be repeated as far as the game itself behaves the same.
void PlayRunner::addChaos(GameProbe probe, std::uint32_t seed, ChaosMode mode) {
    chaos_ = std::move(probe);
    chaosRandom_.seed(seed);
    chaosMode_ = mode;
}

// Only before a fresh press or the back key, or before a wait that no check follows: a check looks at
// what the lines before it left (a sound still playing, a sparkle just started), so nothing comes
// between the last line that acts and the checks after it. Never while a finger is down, nor
// inside a popup or menu the script opened, nor before a chase, which counts what its moving
// targets do from the moment it starts.
bool PlayRunner::disturbableBefore(std::size_t next) const {
    const auto& lines = script_.commands;
    switch (kindOf(lines[next].op)) {
        case LineKind::Act: return true;
        case LineKind::Wait: {
            std::size_t after = next + 1;
            while (after < lines.size() && kindOf(lines[after].op) == LineKind::Wait) ++after;
            // Looks past a whole row of waits: in "wait, wait, expect" neither wait is disturbed,
            // in "wait, wait, tap" both may be. Waits that end the script may be disturbed too.
            return after == lines.size() || kindOf(lines[after].op) != LineKind::Check;
        }
        case LineKind::Check:
        case LineKind::Inside: return false;
    }
    return false;
}

void PlayRunner::maybeDisturb(std::size_t next) {
    if (!chaos_ || chaosMode_ != ChaosMode::Disturb || fingerDown_ || !fingers_.empty() || !Camera::main() ||
        !disturbableBefore(next))
        return;
    // The draw lets one chance in three through. It comes after the rest test, so a game that is
    // busy uses up no random number.
    if (!chaos_->atRest() || std::uniform_int_distribution<int>(0, 2)(chaosRandom_) != 0) return;
    const std::string what = disturb();
    // The script's next line counts on an undisturbed game, so one that does not settle within 3
    // seconds fails the run.
    waitFor(chaos_->atRest, 3, "the game at rest again after " + what);
}

std::string PlayRunner::disturb() {
    ++disturbances_;
    switch (std::uniform_int_distribution<int>(0, 3)(chaosRandom_)) {
        case 0: {
            // A tap where nothing takes it.
            Vec2 size = Camera::screenSize();
            // If all the tries land on something that takes a tap, no tap is made, since it could
            // change what the script finds next.
            for (int attempt = 0; attempt < 20; ++attempt) {
                Vec2 at{std::uniform_real_distribution<float>(0, size.x - 1)(chaosRandom_),
                        std::uniform_real_distribution<float>(0, size.y - 1)(chaosRandom_)};
                if (PointerRouter::targetAt(at)) continue;
                tapAt(at, std::uniform_int_distribution<int>(1, 10)(chaosRandom_));
                break;
            }
            return "a tap where nothing takes it";
        }
        case 1: {
            // Whatever the key opened is answered no, once its way out has come in.
            Input::get().backKey();
            step();
            // Counts passes, not time: a pass that answers also spends the frames of the tap and
            // 0.6 seconds more.
            for (int i = framesFor(1); i > 0 && !chaos_->atRest(); --i) {
                bool answered = false;
                // Once one way out has taken the tap, the short circuit leaves the rest untried.
                for (const std::string& way : chaos_->waysOut) answered = answered || tapNamed(way);
                if (answered)
                    stepFor(0.6f);
                else
                    step();
            }
            return "the back key";
        }
        case 2: {
            if (!tapNamed(chaos_->openMenu)) return "nothing (no settings gear to open)";
            for (int i = framesFor(2); i > 0 && !chaos_->pausedOnPurpose(); --i) step();
            // The close button is demanded only if the menu has stopped the clock. Otherwise the
            // wait for rest in maybeDisturb() decides whether the game is all right.
            if (chaos_->pausedOnPurpose() && !tapNamed(chaos_->closeMenu))
                fail("chaos: expected the settings menu's close button pressable, got none");
            // The menu's buttons take taps again once it has settled.
            stepFor(0.9f);
            return "the settings menu opened and closed";
        }
        default:
            Application::get().setPaused(true);
            // May round to no frame at all, so that pausing and resuming fall into the same frame.
            stepFor(std::uniform_real_distribution<float>(0, 0.5f)(chaosRandom_));
            Application::get().setPaused(false);
            step();
            return "a trip to the background";
    }
}

void PlayRunner::tapAt(Vec2 at, int holdFrames) {
    fingerDown(at);
    for (int i = 0; i < holdFrames; ++i) step();
    fingerUp();
    step();
}

// A child taps a button once it stands still: one sliding in (the exit dialog's no) would move
// away under the finger and take no tap.
bool PlayRunner::tapNamed(const std::string& name) {
    std::optional<Vec2> at = pressPointOfNamed(name);
    // Wants the same point in two successive frames, compared exactly, since a button at rest does
    // not move at all. One still moving after a second is tapped at its last known point; one that
    // disappears ends the loop and gives false.
    for (int i = framesFor(1); at && i > 0; --i) {
        step();
        std::optional<Vec2> next = pressPointOfNamed(name);
        if (next && next->x == at->x && next->y == at->y) break;
        at = next;
    }
    if (!at) return false;
    tapAt(*at, 6);
    return true;
}

void PlayRunner::waitFor(const std::function<bool()>& done, float seconds, const std::string& what) {
    // Tests before stepping, so a condition already met costs no frame, and tests once more after
    // the last frame allowed.
    for (int i = framesFor(seconds); !done(); --i) {
        if (i <= 0) fail("chaos: expected " + what + " within " + number(seconds) + " s, got none");
        step();
    }
}

namespace {
struct ChaosRun {
    GameProbe probe;
    std::uint32_t seed;
    ChaosMode mode;
};

// Returns 2 for a script that cannot be parsed, 1 for a failed run and 0 for a passed one. Without
// chaos settings the script runs undisturbed.
int runParsed(const ParseResult& parsed, PlayHost& host, const std::optional<ChaosRun>& chaos, std::ostream& err) {
    if (auto* e = std::get_if<ParseError>(&parsed)) {
        err << e->describe() << "\n";
        return 2;
    }
    PlayRunner runner(std::get<Script>(parsed), host);
    if (chaos) runner.addChaos(chaos->probe, chaos->seed, chaos->mode);
    std::optional<std::string> failure = runner.run();
    // Reported for passed and failed runs alike and ahead of the failure, because the seed is what
    // it takes to repeat the run.
    if (chaos)
        err << "chaos seed " << chaos->seed << ": " << runner.disturbances()
            << (chaos->mode == ChaosMode::SecondFinger ? " second-finger presses\n" : " disturbances\n");
    if (failure) {
        err << *failure << "\n";
        return 1;
    }
    return 0;
}
}  // namespace

int runPlayScript(const std::string& file, PlayHost& host, std::ostream& err) {
    return runParsed(parsePlayScript(file), host, std::nullopt, err);
}

int runPlayScriptWithChaos(const std::string& file, PlayHost& host, GameProbe probe, std::uint32_t seed,
                           std::ostream& err, ChaosMode mode) {
    return runParsed(parsePlayScript(file), host, ChaosRun{std::move(probe), seed, mode}, err);
}

}  // namespace tt
