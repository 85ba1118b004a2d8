/*
 * Runs a single ping-pong scale tween on its own object from the moment the component starts, half
 * a second per swing, with no per-frame code.
 */
#include "game/rooms/kitchen/FloorItemsEffect.h"

#include "runtime/tween/NamedTweens.h"

namespace game {

using namespace tt;

void FloorItemsEffect::start() {
    NamedTweens::scaleTo(gameObject(), {.x = 0.6f,
                                        .y = 0.6f,
                                        .time = 0.5f,
                                        .easeType = Ease::InOutSine,
                                        .loopType = NamedTweens::LoopType::PingPong});
}

}  // namespace game
