#pragma once
#include <string>

#include "runtime/core/Component.h"

namespace tt {
class AudioSource;
}

namespace game {

// The audio source of the background music object "BgSound", wherever it lives; none without one.
tt::AudioSource* bgSound();

// The music switch's choice: one for the whole run, wherever it was made, so the menu holds the
// music back too when the switch was turned off in a room.
inline bool musicSwitchedOn = true;

// Keeps one background music object alive across scene loads: a second keeper removes itself.
class BgSoundController : public tt::Behaviour {
public:
    static constinit inline tt::Names names{"BgSoundController"};
    static BgSoundController* Instance() { return instance_; }

protected:
    void awake() override;
    void onDestroy() override;

private:
    static inline BgSoundController* instance_ = nullptr;
};

// Play and stop actions for scene buttons, by the name of the object holding the sound. The handlers
// "SoundPlaying" and "SoundStop" act on the object named in the scene field SName.
class SoundController : public tt::Behaviour {
public:
    static constinit inline tt::Names names{"SoundController"};
    std::string SName;

    void SoundPlaying(const std::string& name);
    void SoundStop(const std::string& name);

protected:
    void awake() override;
};

}  // namespace game
