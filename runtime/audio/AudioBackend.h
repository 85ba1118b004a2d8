#pragma once
#include <memory>
#include <string>

namespace tt {

// The sound device. The headless backend is silent; it only knows clip lengths.
// Voices are numbered handles; a voice ends on its own when its clip is over (unless looping).
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Length in seconds of a clip id ("common/v1"), or a negative number when the clip cannot be loaded.
    virtual float clipLength(const std::string& clipId) = 0;
    virtual int play(const std::string& clipId, float volume, bool loop) = 0;  // -1 when nothing plays
    virtual void stop(int voice) = 0;
    virtual void pause(int voice) = 0;
    virtual void resume(int voice) = 0;
    virtual void setVolume(int voice, float volume) = 0;
    virtual void setMasterVolume(float volume) = 0;
};

}  // namespace tt
