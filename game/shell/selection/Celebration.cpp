/*
 * Plays the finished-house celebration: play() starts the jumps, the confetti, the voice and the
 * banner together, and none waits for another. The jumps and the banner run on tweens, while
 * update() moves the confetti piece by piece and does nothing when there is none. The pieces are
 * children made for one celebration and destroyed together after the last has fallen.
 */
#include "game/shell/selection/Celebration.h"

#include <cmath>

#include "runtime/audio/AudioSource.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Log.h"
#include "runtime/tween/Tween.h"
#include "runtime/ui/UIImage.h"
#include "runtime/ui/UIText.h"

namespace game {

using namespace tt;

namespace {
constexpr float kJumpHeight = 70;
constexpr int kJumps = 4;
constexpr float kJumpSeconds = 2;
constexpr float kBannerSeconds = 3.5f;
const Vec2 kPieceSize{22, 12};
}  // namespace

void Celebration::play() {
    Log::info("all rooms are clean");
    gameObject().setActive(true);
    cheer(girl, 0);
    cheer(grandmother, 0.15f);
    throwConfetti();
    if (voice) voice->play();
    startRoutine(showBanner());
}

void Celebration::cheer(GameObject* who, float delay) {
    if (!who) return;
    // The jump's target is the place she already stands on, so she lands where she began.
    tweens::localJump(*who, who->localPosition(), kJumpHeight, kJumps, kJumpSeconds).delay(delay);
}

// The pieces start above the top edge, spread over the time the rain lasts, so it thins out by itself.
void Celebration::throwConfetti() {
    Random& random = engine().random();
    for (int i = 0; i < pieces; ++i) {
        GameObject& o = gameObject().createChild("confetti");
        UIImage& image = o.add<UIImage>();
        image.size = kPieceSize;
        // Colours are dealt out in turn: with three of them, piece 4 gets colour 1. An empty list
        // gives white.
        image.setColor(colors.empty() ? Color{1, 1, 1, 1} : colors[static_cast<std::size_t>(i) % colors.size()]);
        const float x = random.floatInclusive(-area.x / 2, area.x / 2);
        const float lateBy = random.floatInclusive(0, seconds * 0.6f);
        const float fall = random.floatInclusive(area.y * 0.3f, area.y * 0.5f);
        // A later piece starts higher by the distance it falls in its delay. With a height of
        // 1000, a fall of 400 and a delay of 2 s it starts at 500 + 20 + 800 = 1320 and is down at
        // 520 two seconds later.
        o.setLocalPosition({x, area.y / 2 + 20 + fall * lateBy, 0});
        o.setLocalEulerAngles({0, 0, random.floatInclusive(0, 360)});
        confetti_.push_back({&o, fall, random.floatInclusive(0, 2 * kPi), random.floatInclusive(-240, 240), x});
    }
}

void Celebration::update() {
    if (confetti_.empty()) return;
    const float dt = engine().time().deltaTime;
    age_ += dt;
    bool anyLeft = false;
    for (Piece& p : confetti_) {
        Vec3 at = p.object->localPosition();
        if (at.y < -area.y / 2 - 20) {
            // A fallen piece is only hidden, since removing it here would upset the loop over the
            // list.
            p.object->setActive(false);
            continue;
        }
        anyLeft = true;
        at.y -= p.fall * dt;
        // The drift is measured from the starting column, not added up, so a piece stays within 30
        // units of it.
        at.x = p.x + 30 * std::sin(p.sway + 3 * age_);
        p.object->setLocalPosition(at);
        Vec3 turn = p.object->localEulerAngles();
        turn.z += p.spin * dt;
        p.object->setLocalEulerAngles(turn);
    }
    if (!anyLeft) {
        for (Piece& p : confetti_) p.object->destroy();
        confetti_.clear();
    }
}

Routine Celebration::showBanner() {
    if (!banner) co_return;
    // Shrunk before it is activated, so it does not flash up at full size before growing.
    banner->setLocalScale({0, 0, 1});
    banner->setActive(true);
    co_await tweens::scale(*banner, {1, 1, 1}, 0.5f).ease(Ease::OutBack);
    co_await wait(kBannerSeconds);
    co_await tweens::scale(*banner, {0, 0, 1}, 0.3f).ease(Ease::InBack);
    banner->setActive(false);
}

}  // namespace game
