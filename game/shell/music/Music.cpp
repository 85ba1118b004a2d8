#include "game/shell/music/Music.h"

#include "runtime/audio/AudioSource.h"
#include "runtime/core/Engine.h"

namespace game {

namespace {
tt::AudioSource* sourceNamed(const std::string& name) {
    tt::GameObject* holder = tt::engine().find(name);
    return holder ? holder->get<tt::AudioSource>() : nullptr;
}
}  // namespace

tt::AudioSource* bgSound() { return sourceNamed("BgSound"); }

void BgSoundController::awake() {
    if (instance_ && instance_ != this) {
        gameObject().destroy();
        return;
    }
    instance_ = this;
    gameObject().dontDestroyOnLoad();
}

void BgSoundController::onDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

void SoundController::awake() {
    handle("SoundPlaying", [this] { SoundPlaying(SName); });
    handle("SoundStop", [this] { SoundStop(SName); });
}

void SoundController::SoundPlaying(const std::string& name) {
    if (tt::AudioSource* source = sourceNamed(name); source && !source->isPlaying()) source->play();
}

void SoundController::SoundStop(const std::string& name) {
    if (tt::AudioSource* source = sourceNamed(name); source && source->isPlaying()) source->stop();
}

}  // namespace game
