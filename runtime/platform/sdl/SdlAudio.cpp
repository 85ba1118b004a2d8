/*
 * Plays manifest clips on SDL_mixer channels and hands out voice numbers that lead back to the
 * channel. play() loads the clip if needed and records the voice in channels_; the other voice
 * calls go through channelOf(), which turns away voices that are over. When no device opens,
 * lengths, playing and master volume go to the silent backend instead.
 */
#include "runtime/platform/sdl/SdlAudio.h"

#include <algorithm>
#include <cmath>

#include "runtime/audio/SoundManifest.h"
#include "runtime/core/Log.h"
#include "runtime/filesystem/FileSystem.h"

namespace tt {
namespace {

// Out-of-range volumes are clamped first; 0.5 becomes 64 of the mixer's 128.
int mixerVolume(float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

bool openDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::warning(std::string("no sound device (") + SDL_GetError() + "); sounds are silent");
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::warning(std::string("no sound device (") + Mix_GetError() + "); sounds are silent");
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // As many mixer channels as channels_ has entries, so a channel number can index it.
    Mix_AllocateChannels(SdlAudio::kChannels);
    return true;
}

}  // namespace

SdlAudio::SdlAudio(const std::string& assetRoot) : root_(assetRoot), device_(openDevice()) {
    if (root_.empty()) return;
    if (device_)
        readManifest();
    else
        silent_.load(root_);
}

SdlAudio::~SdlAudio() {
    if (!device_) return;
    // Channels stop before their chunks are freed, and chunks are freed while the mixer is still
    // open.
    Mix_HaltChannel(-1);
    for (auto& [id, clip] : clips_)
        if (clip.chunk) Mix_FreeChunk(clip.chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::readManifest() {
    for (auto& [id, entry] : readSoundManifest(root_)) clips_[id] = Clip{entry.file, entry.length};
}

SdlAudio::Clip* SdlAudio::loadedClip(const std::string& clipId) {
    auto it = clips_.find(clipId);
    if (it == clips_.end()) {
        // The insert succeeds only for an id not seen before, so a sound asked for repeatedly is
        // reported once.
        if (warned_.insert(clipId).second) Log::warning("sound \"" + clipId + "\" is not in the sound manifest");
        return nullptr;
    }
    Clip& clip = it->second;
    if (!clip.tried) {
        // Marked before the attempt, so a file that fails is neither read nor reported again.
        clip.tried = true;
        const std::string path = root_ + "/" + clip.file;
        // The mixer decodes the whole sound, so the bytes need not outlive the load.
        std::string error;
        std::optional<std::string> bytes = files::read(path, &error);
        if (bytes) clip.chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1);
        if (bytes && !clip.chunk) error = Mix_GetError();
        if (!clip.chunk) Log::warning("sound \"" + clipId + "\": cannot load " + path + " (" + error + ")");
    }
    return clip.chunk ? &clip : nullptr;
}

float SdlAudio::clipLength(const std::string& clipId) {
    if (!device_) return silent_.clipLength(clipId);
    Clip* clip = loadedClip(clipId);
    return clip ? clip->length : -1;
}

int SdlAudio::play(const std::string& clipId, float volume, bool loop) {
    if (!device_) return silent_.play(clipId, volume, loop);
    Clip* clip = loadedClip(clipId);
    if (!clip) return -1;
    // The mixer picks a free channel; -1 loops without end, 0 plays once.
    const int channel = Mix_PlayChannel(-1, clip->chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) {
        if (channel >= 0) Mix_HaltChannel(channel);
        return -1;  // every channel busy: this sound is dropped, its source still keeps time
    }
    // With serial 5 and channel 3 the voice is 5 * 32 + 3 = 163, and 163 % 32 gives the channel
    // back. The serial wraps at 2^24, which keeps the voice below 2^29 and so within an int.
    const int voice = (serial_++ % (1 << 24)) * kChannels + channel;
    channels_[channel] = Channel{voice, false, mixerVolume(volume)};
    // Set on every play, since a mixer channel keeps its last volume: 0 if a paused voice was
    // stopped there.
    Mix_Volume(channel, channels_[channel].volume);
    return voice;
}

int SdlAudio::channelOf(int voice) const {
    if (voice < 0) return -1;
    const int channel = voice % kChannels;
    // A reused channel holds another voice, and a finished sound leaves its voice behind, so both
    // are checked. With no device the entries stay at -1 and no voice matches.
    return channels_[channel].voice == voice && Mix_Playing(channel) ? channel : -1;
}

bool SdlAudio::isPaused(int voice) const {
    const int c = channelOf(voice);
    return c >= 0 && channels_[c].paused;
}

void SdlAudio::stop(int voice) {
    if (int c = channelOf(voice); c >= 0) Mix_HaltChannel(c);
}

// The mixer stores a pause as the tick it began, so a pause in the mixer's first millisecond reads
// as "not paused" and the sound goes on: a paused voice is also muted, which holds either way.
void SdlAudio::pause(int voice) {
    const int c = channelOf(voice);
    if (c < 0 || channels_[c].paused) return;
    channels_[c].paused = true;
    Mix_Volume(c, 0);
    Mix_Pause(c);
}

void SdlAudio::resume(int voice) {
    const int c = channelOf(voice);
    if (c < 0 || !channels_[c].paused) return;
    channels_[c].paused = false;
    Mix_Resume(c);
    Mix_Volume(c, channels_[c].volume);
}

void SdlAudio::setVolume(int voice, float volume) {
    const int c = channelOf(voice);
    if (c < 0) return;
    channels_[c].volume = mixerVolume(volume);
    // A paused voice must stay muted, so its new volume is only stored and resume() applies it.
    if (!channels_[c].paused) Mix_Volume(c, channels_[c].volume);
}

void SdlAudio::setMasterVolume(float volume) {
    if (!device_) return silent_.setMasterVolume(volume);
    Mix_MasterVolume(mixerVolume(volume));
}

}  // namespace tt
