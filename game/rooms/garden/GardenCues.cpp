/*
 * Rewards a finished garden step with one of three sparkles and a voice, both picked at random.
 * The combined calls run the two parts independently, so a sparkle that isn't found doesn't
 * silence the voice.
 */
#include "game/rooms/garden/GardenCues.h"

#include "game/rooms/common/Feedback.h"
#include "game/rooms/common/RoomHelpers.h"
#include "game/rooms/common/Targets.h"
#include "runtime/audio/SoundNames.h"
#include "runtime/core/Engine.h"

namespace game::garden {

using namespace tt;

namespace {
const ObjectSeries sparkles{cues, "hit", 1, 3};
const SoundSeries praise{cues, "v", 1, 4};

int upTo(int most) { return engine().random().intInclusive(1, most); }
}  // namespace

void randomSparkle(const GameObject* at) {
    GameObject* sparkle = sparkles(upTo(3)).find();
    if (!sparkle) return;
    if (at) {
        Vec3 spot = pictureCentre(*at);
        sparkle->setPosition({spot.x, spot.y, sparkle->position().z});  // its own depth, in front
    }
    playEffect(sparkle);
}

// mostVoice has to stay within 1 to 4, the range the praise series declares; 3 picks among v1, v2
// and v3.
void praiseVoice(int mostVoice) { praise(upTo(mostVoice)).play(); }

void sparkleAndPraise(const GameObject* at, int mostVoice) {
    randomSparkle(at);
    praiseVoice(mostVoice);
}

void sparkleAndPressVoice(const GameObject* at, int mostVoice) {
    randomSparkle(at);
    feedback::pressVoice(mostVoice);
}

}  // namespace game::garden
