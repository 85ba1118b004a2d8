/*
 * Keeps a single music keeper alive across scene loads and lets scene buttons start or stop a
 * sound by its object's name. The first keeper to wake claims the static pointer and outlives its
 * scene. Names are looked up afresh on each call, and a missing object or audio source is passed
 * over silently.
 */
#include "game/shell/music/Music.h"

#include "runtime/audio/AudioSource.h"
#include "runtime/core/Engine.h"

namespace game {

namespace {
const tt::Handler soundPlayingHandler{SoundController::names, "SoundPlaying"};
const tt::Handler soundStopHandler{SoundController::names, "SoundStop"};
// The keeper's own object, kept from the menu; a scene opened on its own has none.
const tt::Object bgSoundObject{BgSoundController::names, "BgSound", tt::Scope::AnyScene};

tt::AudioSource* sourceNamed(const std::string& name) {
    tt::GameObject* holder = tt::engine().find(name);
    return holder ? holder->get<tt::AudioSource>() : nullptr;
}
}  // namespace

tt::AudioSource* bgSound() {
    tt::GameObject* holder = bgSoundObject.findIfAny();
    return holder ? holder->get<tt::AudioSource>() : nullptr;
}

void BgSoundController::awake() {
    // A later keeper leaves before it touches the pointer or the music group, so the first one's
    // playback goes on undisturbed.
    if (instance_ && instance_ != this) {
        gameObject().destroy();
        return;
    }
    instance_ = this;
    gameObject().dontDestroyOnLoad();
    if (auto* music = gameObject().get<tt::AudioSource>()) music->group = tt::AudioGroup::Music;
}

void BgSoundController::onDestroy() {
    // A duplicate going away must not clear the surviving keeper's pointer.
    if (instance_ == this) instance_ = nullptr;
}

void SoundController::awake() {
    handle(soundPlayingHandler, [this] { SoundPlaying(SName); });
    handle(soundStopHandler, [this] { SoundStop(SName); });
}

void SoundController::SoundPlaying(const std::string& name) {
    if (tt::AudioSource* source = sourceNamed(name); source && !source->isPlaying()) source->play();
}

void SoundController::SoundStop(const std::string& name) {
    if (tt::AudioSource* source = sourceNamed(name); source && source->isPlaying()) source->stop();
}

}  // namespace game
