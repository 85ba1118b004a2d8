#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include "runtime/audio/AudioBackend.h"
#include "runtime/audio/SoundManifest.h"

namespace tt {

// Sound through the page's Web Audio (browser/audio.js), which fetches and decodes the clip files
// itself. Clip lengths come from the sound manifest, so the game's clocks never wait for a decode.
class WebAudio : public AudioBackend {
public:
    // Reads <assetRoot>/sounds/manifest.json: {"common/v1": {"file": "...", "length": 0.93}, ...}.
    explicit WebAudio(const std::string& assetRoot);

    // The clip files of the game's language, each once.
    std::vector<std::string> files() const;

    float clipLength(const std::string& clipId) override;
    int play(const std::string& clipId, float volume, bool loop) override;
    void stop(int voice) override;
    void pause(int voice) override;
    void resume(int voice) override;
    void setVolume(int voice, float volume) override;
    void setMasterVolume(float volume) override;

private:
    const SoundClipEntry* clip(const std::string& clipId);

    std::map<std::string, SoundClipEntry> clips_;
    std::set<std::string> warned_;
};

}  // namespace tt
