/*
 * Plays the sounds and particle bursts that answer a player's success, looked up by declared name.
 * The cues are built in layers: placing can add random praise, and praise plays a voice and then
 * the task sparkle. Each success cue also reports progress to the current StepCues, which restarts
 * its idle wait and hides the hint hand. Sparkles share one path that moves the effect to the
 * finished object, keeps it in view and restarts it.
 */
#include "game/rooms/common/Feedback.h"

#include <algorithm>

#include "game/rooms/common/StepCues.h"
#include "game/rooms/common/Targets.h"
#include "runtime/audio/AudioSource.h"
#include "runtime/core/Engine.h"
#include "runtime/render/Camera.h"
#include "runtime/render/ParticleEffect.h"

namespace game::feedback {

using namespace tt;

const Sound welldone{names, "welldone"}, nicework{names, "nicework"}, didit{names, "didit"}, awesome{names, "awesome"};

namespace {
const SoundSeries praiseVoice{names, "v", 1, 4};
const SoundSeries pressVoices{names, "random", 1, 8};
const Sound placeSound{names, "place"};
const Sound stepSound{names, "step"};
const Object stepSparkleObject{names, "stepsparkle"};
const Sound starsSound{names, "stars"};
const Object taskSparkleObject{names, "task"};
const Object starsEffect{names, "stars"};
// A spot in this outer share of the view, on any side, shows too little of the burst.
constexpr float kSparkleEdge = 0.15f;
}  // namespace

void play(const SoundName& sound) { sound.play(); }
void stop(const SoundName& sound) { sound.stop(); }
bool isPlaying(const SoundName& sound) { return sound.isPlaying(); }

// Does nothing when the object is not found or has no particle effect.
void playEffect(const ObjectName& effect) {
    GameObject* o = effect.find();
    if (auto* particles = o ? o->get<ParticleEffect>() : nullptr) particles->play();
}

void stopEffect(const ObjectName& effect) {
    GameObject* o = effect.find();
    if (auto* particles = o ? o->get<ParticleEffect>() : nullptr) particles->stop();
}

namespace {
void noteProgress() {
    if (StepCues* cues = StepCues::current()) cues->progress();
}

// The spot moved inside the part of the view that shows a burst well.
Vec3 inView(Vec3 spot) {
    Camera* camera = Camera::main();
    if (!camera) return spot;
    const Bounds view = camera->viewBounds();
    // For a view from x -5 to 5 the margin is 1.5, so a spot at 4.8 moves to 3.5. The share must
    // stay below one half, or std::clamp would get a low bound above its high one.
    const Vec3 edge = view.size() * kSparkleEdge;
    return {std::clamp(spot.x, view.min.x + edge.x, view.max.x - edge.x),
            std::clamp(spot.y, view.min.y + edge.y, view.max.y - edge.y), spot.z};
}

void burstAt(GameObject& effect, const GameObject* at) {
    const Vec3 spot = at ? pictureCentre(*at) : effect.position();
    // Only x and y follow the target; the effect keeps its own z, so its depth in the scene does
    // not change.
    effect.setPosition(inView({spot.x, spot.y, effect.position().z}));
    if (auto* particles = effect.get<ParticleEffect>()) {
        particles->stop();  // a burst still running starts again here
        particles->play();
    }
}
}  // namespace

void taskSparkle(const GameObject* at) {
    noteProgress();
    if (GameObject* sparkle = taskSparkleObject.find()) burstAt(*sparkle, at);
}

void randomPraise(const GameObject* at, int maxVoice) {
    praiseVoice(engine().random().intInclusive(1, maxVoice)).play();
    taskSparkle(at);
}

void namedPraise(const SoundName& line, const GameObject* at) {
    line.play();
    taskSparkle(at);
}

void placing(const GameObject* at, bool withPraise) {
    noteProgress();
    placeSound.play();
    if (GameObject* sparkle = stepSparkleObject.find(); sparkle && at) burstAt(*sparkle, at);
    if (withPraise) randomPraise(at);
}

void step(const GameObject& at) {
    noteProgress();
    stepSound.play();
    if (GameObject* sparkle = stepSparkleObject.find()) burstAt(*sparkle, &at);
}

void milestone() {
    noteProgress();
    starsSound.play();
    playEffect(starsEffect);
}

// maxVoice must be at least 1; DragFrame skips the call when its pressVoices is 0 or less.
void pressVoice(int maxVoice) { pressVoices(engine().random().intInclusive(1, maxVoice)).play(); }

}  // namespace game::feedback
