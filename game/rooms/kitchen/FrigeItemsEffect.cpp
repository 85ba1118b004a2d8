/*
 * Pulses its own object with one ping-pong scale tween begun at start, half a second each way; it
 * shrinks just a tenth below full size.
 */
#include "game/rooms/kitchen/FrigeItemsEffect.h"

#include "runtime/tween/NamedTweens.h"

namespace game {

using namespace tt;

void FrigeItemsEffect::start() {
    NamedTweens::scaleTo(gameObject(), {.x = 0.9f,
                                        .y = 0.9f,
                                        .time = 0.5f,
                                        .easeType = Ease::InOutSine,
                                        .loopType = NamedTweens::LoopType::PingPong});
}

}  // namespace game
