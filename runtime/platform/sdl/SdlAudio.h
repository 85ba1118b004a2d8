#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>

#include "runtime/audio/AudioBackend.h"
#include "runtime/audio/HeadlessAudio.h"

namespace tt {

// Sound through SDL2_mixer: one mixer channel per playing voice. On a machine without a sound
// device it behaves as the silent backend, clip lengths still known from the manifest.
class SdlAudio : public AudioBackend {
public:
    static constexpr int kChannels = 32;

    // Reads <assetRoot>/sounds/manifest.json (no clips when assetRoot is empty); clips are loaded
    // on first use and kept.
    explicit SdlAudio(const std::string& assetRoot);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool hasDevice() const { return device_; }

    float clipLength(const std::string& clipId) override;
    int play(const std::string& clipId, float volume, bool loop) override;
    void stop(int voice) override;
    void pause(int voice) override;
    void resume(int voice) override;
    void setVolume(int voice, float volume) override;
    void setMasterVolume(float volume) override;

    // What the game asked of a voice, not the mixer's own counters: a voice is paused from
    // pause() to resume(), and over once stopped or finished.
    bool isPlaying(int voice) const { return channelOf(voice) >= 0; }
    bool isPaused(int voice) const;

private:
    struct Clip {
        std::string file;
        float length = 0;
        Mix_Chunk* chunk = nullptr;
        bool tried = false;
    };
    void readManifest();
    Clip* loadedClip(const std::string& clipId);
    // The mixer channel still playing this voice, or -1 once the voice is over.
    int channelOf(int voice) const;

    std::string root_;
    bool device_ = false;
    HeadlessAudio silent_;
    std::map<std::string, Clip> clips_;
    std::set<std::string> warned_;
    // Voice handles are serial * kChannels + channel; a channel remembers the voice it plays,
    // whether the game paused it and the volume it asked for.
    struct Channel {
        int voice = -1;
        bool paused = false;
        int volume = MIX_MAX_VOLUME;
    };
    std::vector<Channel> channels_ = std::vector<Channel>(kChannels);
    int serial_ = 0;
};

}  // namespace tt
