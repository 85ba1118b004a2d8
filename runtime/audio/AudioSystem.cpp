/*
 * Steps every rostered audio source once per frame and holds the current backend. The listener
 * volume is handed to each backend as it becomes current, so a switch keeps the loudness.
 */
#include "runtime/audio/AudioSystem.h"

#include "runtime/audio/AudioSource.h"

namespace tt {

AudioSystem::AudioSystem() { headless_.setMasterVolume(AudioListener::volume()); }

AudioSystem& AudioSystem::of(Engine& engine) {
    if (auto* s = engine.system<AudioSystem>()) return *s;
    return static_cast<AudioSystem&>(engine.addSystem(Phase::Audio, std::make_unique<AudioSystem>()));
}

void AudioSystem::setBackend(AudioBackend* backend) {
    backend_ = backend ? backend : &headless_;
    backend_->setMasterVolume(AudioListener::volume());
}

void AudioSystem::frame() {
    const Time& t = engine().time();
    std::vector<AudioSource*> all = engine().roster<AudioSource>().items;
    for (AudioSource* s : all) {
        // The hold comes first, so a frame with the app paused adds no time.
        s->holdForApp(t.appPaused);
        s->advance(t.unscaledDeltaTime, t.frameCount);
    }
}

}  // namespace tt
