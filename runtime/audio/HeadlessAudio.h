#pragma once
#include <map>
#include <set>
#include <string>

#include "runtime/audio/AudioBackend.h"

namespace tt {

// The silent backend of tests and headless runs. It knows how long each clip is from the sound
// manifest, so sources stop "playing" at the right moment without a sound device.
class HeadlessAudio : public AudioBackend {
public:
    // Reads <assetRoot>/sounds/manifest.json: {"common/v1": {"file": "...", "length": 0.93}, ...}.
    // A missing or broken manifest is one warning; a broken entry is one warning naming it.
    void load(const std::string& assetRoot);
    void addClip(const std::string& clipId, float seconds) { lengths_[clipId] = seconds; }

    // An unknown clip is warned about once and answers -1.
    float clipLength(const std::string& clipId) override;
    int play(const std::string& clipId, float volume, bool loop) override;
    void stop(int) override {}
    void pause(int) override {}
    void resume(int) override {}
    void setVolume(int, float) override {}
    void setMasterVolume(float volume) override { masterVolume_ = volume; }
    float masterVolume() const { return masterVolume_; }

private:
    std::map<std::string, float> lengths_;
    std::set<std::string> warned_;
    float masterVolume_ = 1;
    int nextVoice_ = 0;
};

}  // namespace tt
