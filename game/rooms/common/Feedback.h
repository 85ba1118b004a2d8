#pragma once
#include <string>

// The success cues rooms play when a task step succeeds, and the plain plays they are made of.
namespace game::feedback {

// Plays the audio source on the named object (a voice that is still playing restarts).
void play(const std::string& objectName);
void stop(const std::string& objectName);
bool isPlaying(const std::string& objectName);
// Plays or stops the particle effect on the named object.
void playEffect(const std::string& objectName);
void stopEffect(const std::string& objectName);

// Voice "v" + 1..maxVoice and the "task" sparkle.
void randomPraise(int maxVoice = 4);
// One of "welldone", "nicework", "didit", "awesome", and the "task" sparkle.
void namedPraise(const std::string& line);
// The "place" sound; with praise also a random praise voice and the sparkle.
void placing(bool withPraise = false);
// The "stars" sound and the "stars" effect.
void milestone();
// A press voice "random" + 1..maxVoice.
void pressVoice(int maxVoice);

}  // namespace game::feedback
