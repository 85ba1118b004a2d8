/*
 * Drives one tween through time: it waits out the delay, begins the channel, then turns seconds
 * into eased progress and applies it. advance does this step by step, while finish jumps to the
 * end. Both complete through the same method, which marks the tween dead before its callback runs,
 * so handles are already inactive there.
 */
#include "runtime/tween/TweenCore.h"

namespace tt::detail {

void TweenCore::begin() {
    started = true;
    channel->begin();
    if (speedBased) duration = duration > 0 ? channel->distance() / duration : 0;
}

void TweenCore::applyAt(int runIndex, float seconds) {
    float t = duration > 0 ? seconds / duration : 1;
    if (loopType == LoopType::Yoyo && runIndex % 2 == 1) t = 1 - t;
    channel->apply(easeValue(ease, t), loopType == LoopType::Incremental ? runIndex : 0);
}

void TweenCore::complete() {
    dead = true;
    if (!onComplete) return;
    auto fn = std::move(onComplete);
    onComplete = nullptr;
    fn();
}

void TweenCore::advance(float dt) {
    if (dead || paused) return;
    if (!channel->alive()) {
        dead = true;
        return;
    }
    if (!started) {
        waited += dt;
        if (waited < delay) return;
        // What the frame had left over after the delay counts towards the first run.
        dt = waited - delay;
        begin();
    }
    position += dt;
    while (position >= duration) {
        if (loops != -1 && run + 1 >= loops) {
            applyAt(run, duration);
            complete();
            return;
        }
        if (duration <= 0) {  // a zero-length run repeats once per frame, not forever within one
            applyAt(run, duration);
            ++run;
            position = 0;
            return;
        }
        // One long frame may cover several runs: 0.25 s with runs of 0.1 s ends 0.05 s into the
        // third.
        position -= duration;
        ++run;
    }
    applyAt(run, position);
}

void TweenCore::finish() {
    if (dead) return;
    if (!channel->alive()) {
        dead = true;
        return;
    }
    if (!started) begin();
    applyAt(loops == -1 ? run : loops - 1, duration);
    complete();
}

}  // namespace tt::detail
