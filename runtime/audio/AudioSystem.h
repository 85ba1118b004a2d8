#pragma once
#include "runtime/audio/AudioBackend.h"
#include "runtime/audio/HeadlessAudio.h"
#include "runtime/core/Engine.h"

namespace tt {

// Drives the sound backend and the clocks of every audio source (Phase::Audio).
// Until the platform sets its own backend, sounds go to a built-in silent HeadlessAudio.
class AudioSystem : public System {
public:
    AudioSystem();
    // The engine's audio system, installed on first use.
    static AudioSystem& of(Engine& engine);

    // Not owned; it must outlive the engine or be unset first. nullptr goes back to the built-in one.
    // Sounds already playing finish on the backend that started them.
    void setBackend(AudioBackend* backend);
    AudioBackend& backend() { return *backend_; }
    HeadlessAudio& headless() { return headless_; }

    void frame() override;

private:
    HeadlessAudio headless_;
    AudioBackend* backend_ = &headless_;
};

}  // namespace tt
