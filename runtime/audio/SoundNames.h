#pragma once
#include "runtime/core/Names.h"

namespace tt {

class AudioSource;

// A sound as a behaviour uses it: the audio source on the scene object of that name.
class SoundName : public ObjectName {
public:
    using ObjectName::ObjectName;
    // The active object's audio source, or nullptr (an error line when the object has none).
    AudioSource* source() const;
    // Plays from the start (a sound still playing restarts).
    void play() const;
    void stop() const;
    bool isPlaying() const;
};

// A sound the behaviour plays.
class Sound : public DeclaredName, public SoundName {
public:
    Sound(Names& owner, std::string name);
    void check(const Scene& scene, std::vector<std::string>& missing) const override;
};

// Sounds of a series: voice(2) is the sound "v2".
class SoundSeries : public Series {
public:
    using Series::Series;
    SoundName operator()(int n) const { return SoundName(owner(), nameAt(n)); }
    void check(const Scene& scene, std::vector<std::string>& missing) const override;
};

}  // namespace tt
