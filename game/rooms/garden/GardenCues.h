#pragma once
#include "runtime/core/Math.h"
#include "runtime/core/Names.h"

namespace tt {
class GameObject;
}

// The sparkles and voices the garden's behaviours play between steps.
namespace game::garden {

// What the cues look up; the garden's behaviours that play them list it in their uses.
inline constinit tt::Names cues{"garden cues"};

// "hit" + 1..3, burst over the middle of the object's picture (the thing just worked on); with no
// object it bursts where it stands.
void randomSparkle(const tt::GameObject* at);
// "v" + 1..mostVoice.
void praiseVoice(int mostVoice);
// A random sparkle at the object and "v" + 1..mostVoice.
void sparkleAndPraise(const tt::GameObject* at, int mostVoice);
// A random sparkle at the object and a press voice "random" + 1..mostVoice, as some steps cheer.
void sparkleAndPressVoice(const tt::GameObject* at, int mostVoice);

}  // namespace game::garden
