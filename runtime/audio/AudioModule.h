#pragma once
#include "runtime/content/ComponentRegistry.h"
#include "runtime/core/Engine.h"

namespace tt {

// Adds the audio system (silent headless backend until the platform sets its own).
void installAudio(Engine& engine);
// "AudioSource" (clip, volume, loop, playOnAwake, mute) and "AudioListener".
void registerAudioTypes(ComponentRegistry& registry);

}  // namespace tt
