/*
 * Connects audio to the engine and to scene files.
 */
#include "runtime/audio/AudioModule.h"

#include "runtime/audio/AudioSource.h"
#include "runtime/audio/AudioSystem.h"

namespace tt {

// Asking for the system is what adds it; a repeated call finds the existing one.
void installAudio(Engine& engine) { AudioSystem::of(engine); }

void registerAudioTypes(ComponentRegistry& registry) {
    // Volume goes through its setter, so 1.5 in a scene becomes 1.
    registry.add<AudioSource>("AudioSource")
        .field("clip", &AudioSource::clip)
        .property<float>("volume", [](AudioSource& s, const float& v) { s.setVolume(v); })
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("mute", &AudioSource::mute);
    registry.add<AudioListener>("AudioListener");
}

}  // namespace tt

