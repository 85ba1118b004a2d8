#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/audio/AudioBackend.h"
#include "runtime/core/Component.h"

namespace tt {

// What a source plays, for the player's two volume levels.
enum class AudioGroup { Sound, Music };

// A sound player on a scene object. Its clock is real (unscaled) time, so sounds go on while the
// game is paused through the time scale; a clip stops "playing" once its length has passed.
// One-shots overlap the main clip and leave isPlaying() alone; stop, pause and unPause act on them
// too. Deactivating the object, disabling or removing the component stops every sound of it.
class AudioSource : public Component {
public:
    std::string clip;  // clip id ("common/v1"); empty plays nothing
    float volume = 1;  // 0..1
    bool loop = false;
    bool playOnAwake = true;  // plays the clip whenever the source becomes active and enabled
    bool mute = false;
    AudioGroup group = AudioGroup::Sound;

    float getVolume() const { return volume; }
    void setVolume(float v);

    // The player's level for a group (0..1) over the volume of each of its sources; playing sounds
    // follow within a frame. The listener volume (the game's pause switch) stays over both.
    static void setGroupVolume(AudioGroup g, float level);
    static float groupVolume(AudioGroup g);

    // Starts the clip from its beginning, also when it is already playing or paused (paused one-shots
    // go on too). An inactive source does not play: a warning names its object.
    void play();
    void pause();
    void unPause();
    void stop();
    // The main clip is playing and not paused (false while paused, as in pause menus).
    bool isPlaying() const;
    // Plays a clip once on top of whatever plays, at volume × volumeScale.
    void playOneShot(const std::string& clipId, float volumeScale = 1);
    // Seconds into the main clip (0 when stopped).
    float time() const;

    // The audio system's frame step: real seconds passed in that frame.
    void advance(float realDelta, std::int64_t frame);
    // While the app is paused every sound holds where it is, apart from the game's own pause and unPause.
    void holdForApp(bool held);

protected:
    void onEnable() override;
    void onDisable() override;
    void attach() override;
    void detach() override;

private:
    struct Voice {
        AudioBackend* backend = nullptr;  // the one that started it
        int handle = -1;  // -1: the backend plays nothing, the voice still lasts its length
        float length = 0;
        double elapsed = 0;
        std::int64_t startFrame = 0;
        float volumeScale = 1;
        bool loop = false;
        bool paused = false;
    };
    bool canPlay(const char* what) const;
    Voice start(const std::string& clipId, float volumeScale, bool looping);
    void release(Voice& v);
    float effectiveVolume() const { return mute ? 0 : volume * groupVolume(group); }

    bool heldForApp_ = false;
    bool hasMain_ = false;
    Voice main_;
    std::vector<Voice> oneShots_;
    float sentVolume_ = 1;
};

// The global listener volume (master volume over every source). The component only marks where the
// listener sits; the volume is one value for the whole game.
class AudioListener : public Component {
public:
    static float volume();
    // Clamped to 0..1 and passed to the current backend at once.
    static void setVolume(float v);
};

}  // namespace tt
