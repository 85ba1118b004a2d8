#include "game/rooms/common/Feedback.h"

#include "runtime/audio/AudioSource.h"
#include "runtime/core/Engine.h"
#include "runtime/render/ParticleEffect.h"

namespace game::feedback {

using namespace tt;

const Sound welldone{names, "welldone"}, nicework{names, "nicework"}, didit{names, "didit"}, awesome{names, "awesome"};

namespace {
const SoundSeries praiseVoice{names, "v", 1, 4};
const SoundSeries pressVoices{names, "random", 1, 8};
const Sound placeSound{names, "place"};
const Sound starsSound{names, "stars"};
const Object taskSparkle{names, "task"};
const Object starsEffect{names, "stars"};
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

void randomPraise(int maxVoice) {
    praiseVoice(engine().random().intInclusive(1, maxVoice)).play();
    playEffect(taskSparkle);
}

void namedPraise(const SoundName& line) {
    line.play();
    playEffect(taskSparkle);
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
