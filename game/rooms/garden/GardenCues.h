#pragma once
#include "runtime/core/Math.h"
#include "runtime/core/Names.h"

namespace tt {
class GameObject;
}

// The sparkles and voices the garden's behaviours play between steps, and its hit test on sprites.
namespace game::garden {

// What the cues look up; the garden's behaviours that play them list it in their uses.
inline constinit tt::Names cues{"garden cues"};

// "hit" + 1..3.
void randomSparkle();
// "v" + 1..mostVoice.
void praiseVoice(int mostVoice);
// A random sparkle and "v" + 1..mostVoice.
void sparkleAndPraise(int mostVoice);
// A random sparkle and a press voice "random" + 1..mostVoice, as some steps cheer.
void sparkleAndPressVoice(int mostVoice);

}  // namespace game::garden
