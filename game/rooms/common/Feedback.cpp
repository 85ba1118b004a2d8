#include "game/rooms/common/Feedback.h"

#include "runtime/audio/AudioSource.h"
#include "runtime/core/Engine.h"
#include "runtime/render/ParticleEffect.h"

namespace game::feedback {

using namespace tt;

namespace {
template <class C>
C* named(const std::string& objectName) {
    GameObject* o = engine().find(objectName);
    return o ? o->get<C>() : nullptr;
}
}  // namespace

void play(const std::string& objectName) {
    if (auto* source = named<AudioSource>(objectName)) source->play();
}

void stop(const std::string& objectName) {
    if (auto* source = named<AudioSource>(objectName)) source->stop();
}

bool isPlaying(const std::string& objectName) {
    auto* source = named<AudioSource>(objectName);
    return source && source->isPlaying();
}

void playEffect(const std::string& objectName) {
    if (auto* effect = named<ParticleEffect>(objectName)) effect->play();
}

void stopEffect(const std::string& objectName) {
    if (auto* effect = named<ParticleEffect>(objectName)) effect->stop();
}

void randomPraise(int maxVoice) {
    play("v" + std::to_string(engine().random().intInclusive(1, maxVoice)));
    playEffect("task");
}

void namedPraise(const std::string& line) {
    play(line);
    playEffect("task");
}

void placing(bool withPraise) {
    play("place");
    if (withPraise) randomPraise();
}

void milestone() {
    play("stars");
    playEffect("stars");
}

void pressVoice(int maxVoice) { play("random" + std::to_string(engine().random().intInclusive(1, maxVoice))); }

}  // namespace game::feedback
