/*
 * Plays the feedback sounds and particle effects that rooms share, looking up each sound and
 * object by a declared name. The praise functions each pair a voice with the task sparkle, and
 * placing can add a random praise on top of its own sound. Effects whose object or particle
 * component cannot be found are skipped, while the voice still plays.
 */
#include "game/rooms/common/Feedback.h"

#include "runtime/audio/AudioSource.h"
#include "runtime/core/Engine.h"
#include "runtime/render/Camera.h"
#include "runtime/render/ParticleEffect.h"

namespace game::feedback {

using namespace tt;

const Sound welldone{names, "welldone"}, nicework{names, "nicework"}, didit{names, "didit"}, awesome{names, "awesome"};

namespace {
// The series bounds cap what callers may pass: randomPraise draws from 1 to maxVoice, so a
// maxVoice above 4 could pick a voice that is not declared here.
const SoundSeries praiseVoice{names, "v", 1, 4};
const SoundSeries pressVoices{names, "random", 1, 8};
const Sound placeSound{names, "place"};
const Sound starsSound{names, "stars"};
const Object taskSparkleObject{names, "task"};
const Object starsEffect{names, "stars"};
// A spot in this outer share of the view, on any side, shows too little of the burst.
constexpr float kSparkleEdge = 0.15f;
}  // namespace

void play(const SoundName& sound) { sound.play(); }
void stop(const SoundName& sound) { sound.stop(); }
bool isPlaying(const SoundName& sound) { return sound.isPlaying(); }

void playEffect(const ObjectName& effect) {
    GameObject* o = effect.find();
    if (auto* particles = o ? o->get<ParticleEffect>() : nullptr) particles->play();
}

void stopEffect(const ObjectName& effect) {
    GameObject* o = effect.find();
    if (auto* particles = o ? o->get<ParticleEffect>() : nullptr) particles->stop();
}

void taskSparkle() {
    GameObject* sparkle = taskSparkleObject.find();
    if (!sparkle) return;
    if (Camera* camera = Camera::main()) {
        const Bounds view = camera->viewBounds();
        // The margin is taken off both sides: a view from 0 to 10 has an edge of 1.5, so a sparkle
        // between 1.5 and 8.5 stays where it is.
        const Vec3 edge = view.size() * kSparkleEdge;
        const Bounds seenWell{view.min + edge, view.max - edge};
        const Vec3 at = sparkle->position();
        // Depth is kept, so only x and y change. The move is not undone: the next burst is tested
        // from this new spot.
        if (!seenWell.containsXY(at)) sparkle->setPosition({view.center().x, view.center().y, at.z});
    }
    if (auto* particles = sparkle->get<ParticleEffect>()) particles->play();
}

void randomPraise(int maxVoice) {
    praiseVoice(engine().random().intInclusive(1, maxVoice)).play();
    taskSparkle();
}

void namedPraise(const SoundName& line) {
    line.play();
    taskSparkle();
}

void placing(bool withPraise) {
    placeSound.play();
    if (withPraise) randomPraise();
}

void milestone() {
    starsSound.play();
    playEffect(starsEffect);
}

void pressVoice(int maxVoice) { pressVoices(engine().random().intInclusive(1, maxVoice)).play(); }

}  // namespace game::feedback
