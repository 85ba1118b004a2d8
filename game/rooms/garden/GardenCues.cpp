/*
 * Picks a random sparkle object or voice from a numbered series and plays it, with a separate draw
 * for each. A sparkle object that is not found is skipped without holding back the voice.
 */
#include "game/rooms/garden/GardenCues.h"

#include "game/rooms/common/Feedback.h"
#include "game/rooms/common/RoomHelpers.h"
#include "runtime/audio/SoundNames.h"
#include "runtime/core/Engine.h"

namespace game::garden {

using namespace tt;

namespace {
const ObjectSeries sparkles{cues, "hit", 1, 3};
// Callers should keep mostVoice between 1 and 4, the range declared here.
const SoundSeries praise{cues, "v", 1, 4};

int upTo(int most) { return engine().random().intInclusive(1, most); }
}  // namespace

void randomSparkle() { playEffect(sparkles(upTo(3)).find()); }

void praiseVoice(int mostVoice) { praise(upTo(mostVoice)).play(); }

void sparkleAndPraise(int mostVoice) {
    randomSparkle();
    praiseVoice(mostVoice);
}

void sparkleAndPressVoice(int mostVoice) {
    randomSparkle();
    feedback::pressVoice(mostVoice);
}

}  // namespace game::garden
