#pragma once
#include "runtime/audio/SoundNames.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Names.h"

// The success cues rooms play when a task step succeeds, and the plain plays they are made of.
namespace game::feedback {

// What the cues look up; every room controller uses it, so every room scene is checked for it.
inline constinit tt::Names names{"feedback"};

// The named praise lines.
extern const tt::Sound welldone, nicework, didit, awesome;

// Plays the sound (one still playing restarts).
void play(const tt::SoundName& sound);
void stop(const tt::SoundName& sound);
bool isPlaying(const tt::SoundName& sound);
// Plays or stops the particle effect on the object.
void playEffect(const tt::ObjectName& effect);
void stopEffect(const tt::ObjectName& effect);

// The "task" sparkle burst at the object just finished (the middle of its picture), moved inside the
// view where the camera would show too little of it; without an object, at the sparkle's own spot.
void taskSparkle(const tt::GameObject* at);
// Voice "v" + 1..maxVoice and the "task" sparkle.
void randomPraise(const tt::GameObject* at, int maxVoice = 4);
// One of welldone, nicework, didit, awesome, and the "task" sparkle.
void namedPraise(const tt::SoundName& line, const tt::GameObject* at);
// The "place" sound and, at the placed object, the small step sparkle; with praise also a random
// praise voice and the "task" sparkle.
void placing(const tt::GameObject* at, bool withPraise = false);
// One counted step (a stain, a spot, a web, a difference, a placement, a stitch): the short "step"
// sound and the small "stepsparkle" burst where it happened.
void step(const tt::GameObject& at);
// The "stars" sound and the "stars" effect.
void milestone();
// A press voice "random" + 1..maxVoice (8 at most).
void pressVoice(int maxVoice);

}  // namespace game::feedback
