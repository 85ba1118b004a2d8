/*
 * Plays one main clip and any number of one-shots per source, each as a voice on the audio
 * backend. The source keeps its own clock for every voice: advance adds real time and forgets a
 * voice once its clip length has passed, without asking the device. Two separate holds can silence
 * a voice, the game's pause, kept per voice, and the app's hold, kept per source; a voice sounds
 * only when neither applies.
 */
#include "runtime/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "runtime/audio/AudioSystem.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Log.h"

namespace tt {
namespace {
float masterVolume = 1;
// Indexed by the AudioGroup value, so a further group needs a further slot.
float groupLevels[2] = {1, 1};
}  // namespace

void AudioSource::setVolume(float v) { volume = std::clamp(v, 0.0f, 1.0f); }

void AudioSource::setGroupVolume(AudioGroup g, float level) {
    groupLevels[static_cast<int>(g)] = std::clamp(level, 0.0f, 1.0f);
}

float AudioSource::groupVolume(AudioGroup g) { return groupLevels[static_cast<int>(g)]; }

bool AudioSource::canPlay(const char* what) const {
    if (isActiveAndEnabled()) return true;
    Log::warning(std::string("cannot ") + what + " on the inactive audio source of \"" + gameObject().path() + "\"");
    return false;
}

// Starts the voice on the device and returns its record; the caller stores it. A clip that cannot
// be loaded gets length 0, so unless it loops, advance drops it on a following frame.
AudioSource::Voice AudioSource::start(const std::string& clipId, float volumeScale, bool looping) {
    Engine& e = engine();
    AudioBackend& backend = AudioSystem::of(e).backend();
    Voice v;
    v.backend = &backend;
    v.length = std::max(backend.clipLength(clipId), 0.0f);
    v.handle = backend.play(clipId, effectiveVolume() * volumeScale, looping);
    v.startFrame = e.time().frameCount;
    v.volumeScale = volumeScale;
    v.loop = looping;
    // Started while the app is held, the voice waits silently until holdForApp(false) resumes it.
    if (heldForApp_ && v.handle >= 0) backend.pause(v.handle);
    return v;
}

// Clearing the handle makes a second release harmless.
void AudioSource::release(Voice& v) {
    if (v.handle >= 0) v.backend->stop(v.handle);
    v.handle = -1;
}

// Restarts the main clip from its beginning, even after a pause; unPause is what carries on from
// the same place. Paused one-shots do carry on. Under an app hold only their paused flag is
// cleared, and the end of the hold resumes them.
void AudioSource::play() {
    if (!canPlay("play")) return;
    for (Voice& v : oneShots_)
        if (v.paused && v.handle >= 0 && !heldForApp_) v.backend->resume(v.handle);
    for (Voice& v : oneShots_) v.paused = false;
    if (hasMain_) release(main_);
    hasMain_ = !clip.empty();
    if (hasMain_) main_ = start(clip, 1, loop);
}

void AudioSource::playOneShot(const std::string& clipId, float volumeScale) {
    if (clipId.empty() || !canPlay("play a one-shot")) return;
    oneShots_.push_back(start(clipId, volumeScale, false));
}

// A voice without a device handle is marked too, so its clock stops like the others.
void AudioSource::pause() {
    auto hold = [](Voice& v) {
        if (v.paused) return;
        v.paused = true;
        if (v.handle >= 0) v.backend->pause(v.handle);
    };
    if (hasMain_) hold(main_);
    for (Voice& v : oneShots_) hold(v);
}

void AudioSource::unPause() {
    auto go = [this](Voice& v) {
        if (!v.paused) return;
        v.paused = false;
        if (v.handle >= 0 && !heldForApp_) v.backend->resume(v.handle);
    };
    if (hasMain_) go(main_);
    for (Voice& v : oneShots_) go(v);
}

void AudioSource::stop() {
    if (hasMain_) release(main_);
    hasMain_ = false;
    for (Voice& v : oneShots_) release(v);
    oneShots_.clear();
}

// One-shots do not count, and a main clip silenced only by the app's hold still counts as playing.
bool AudioSource::isPlaying() const { return hasMain_ && !main_.paused; }

// A looping clip of 3 s that has run for 7.5 s reports 1.5; one that does not loop stops at its
// length.
float AudioSource::time() const {
    if (!hasMain_) return 0;
    if (!main_.loop) return static_cast<float>(std::min<double>(main_.elapsed, main_.length));
    return main_.length > 0 ? static_cast<float>(std::fmod(main_.elapsed, main_.length)) : 0;
}

void AudioSource::advance(float realDelta, std::int64_t frame) {
    float vol = effectiveVolume();
    // The device is told only of changes. Each voice keeps its own scale: a source volume of 0.5
    // sends 0.4 to a one-shot scaled by 0.8.
    bool volumeChanged = vol != sentVolume_;
    sentVolume_ = vol;
    // A voice started during this frame has had no time yet; one that ended on its own is just forgotten.
    auto tick = [&](Voice& v) {
        if (volumeChanged && v.handle >= 0) v.backend->setVolume(v.handle, vol * v.volumeScale);
        if (!v.paused && !heldForApp_ && frame != v.startFrame) v.elapsed += realDelta;
        // A looping voice never ends here; it goes on until it is released.
        return !v.loop && v.elapsed >= v.length;
    };
    if (hasMain_ && tick(main_)) hasMain_ = false;
    std::erase_if(oneShots_, tick);
}

// Leaves the voices' paused flags alone, so a sound the game had paused stays paused when the app
// comes back. Repeating the same state does nothing.
void AudioSource::holdForApp(bool held) {
    if (held == heldForApp_) return;
    heldForApp_ = held;
    auto apply = [held](Voice& v) {
        if (v.paused || v.handle < 0) return;
        if (held)
            v.backend->pause(v.handle);
        else
            v.backend->resume(v.handle);
    };
    if (hasMain_) apply(main_);
    for (Voice& v : oneShots_) apply(v);
}

void AudioSource::onEnable() {
    if (playOnAwake) play();
}

// Disabling drops the voices for good; enabling again starts the clip anew only if playOnAwake is
// set.
void AudioSource::onDisable() { stop(); }

void AudioSource::attach() {
    Component::attach();
    engine().roster<AudioSource>().add(this);
}

void AudioSource::detach() {
    // Stopped while still on the roster, so no voice, a looping one above all, plays on without an
    // owner.
    stop();
    engine().roster<AudioSource>().remove(this);
    Component::detach();
}

float AudioListener::volume() { return masterVolume; }

// The level is kept even when no engine is running, and volume() reports it after clamping to
// 0..1.
void AudioListener::setVolume(float v) {
    masterVolume = std::clamp(v, 0.0f, 1.0f);
    if (Engine* e = Engine::current()) AudioSystem::of(*e).backend().setMasterVolume(masterVolume);
}

}  // namespace tt
