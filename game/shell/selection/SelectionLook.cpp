/*
 * Drives the selection screen's alpha effects, recomputed on each update. The shine derives the
 * band's place and alpha from the time since it was enabled, and the two fades multiply an alpha
 * remembered on waking by a factor from another image or from the object's own rotation.
 */
#include "game/shell/selection/SelectionLook.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/ui/UIImage.h"
#include "runtime/ui/UIText.h"

namespace game {

using namespace tt;

namespace {
constexpr float kBandAlpha = 0.8f;

float alphaOf(const GameObject& o) {
    if (auto* image = o.get<UIImage>()) return image->getColor().a;
    if (auto* text = o.get<UIText>()) return text->getColor().a;
    return 1;
}

void setAlpha(GameObject& o, float a) {
    if (auto* image = o.get<UIImage>()) {
        Color c = image->getColor();
        c.a = a;
        image->setColor(c);
    }
    if (auto* text = o.get<UIText>()) {
        Color c = text->getColor();
        c.a = a;
        text->setColor(c);
    }
}
}  // namespace

void ShineEffect::onEnable() {
    // Unscaled time keeps the sweep independent of the game's time scale, and restarting the clock
    // here makes each enabling begin with a fresh sweep.
    began_ = engine().time().unscaledTime;
    if (band) band->gameObject().setActive(true);
}

void ShineEffect::update() {
    if (!band || sweepSeconds <= 0) return;
    float since = static_cast<float>(engine().time().unscaledTime - began_);
    // With a period of 1.2 and a sweep of 0.6, 0.3 s gives t = 0.5: the band is centred at alpha
    // 0.8. At 0.9 s t is 1.5, so it rests at the far end with alpha 0. The max keeps a short
    // period from cutting the sweep off.
    float t = std::fmod(since, std::max(period, sweepSeconds)) / sweepSeconds;
    GameObject& o = band->gameObject();
    Vec3 at = o.localPosition();
    at.x = width * (std::min(t, 1.0f) - 0.5f);
    o.setLocalPosition(at);
    setAlpha(o, t < 1 ? kBandAlpha * std::sin(kPi * t) : 0);
}

// The base is read once, before update() overwrites the alpha; reading it back each frame would
// compound the fade.
void FollowAlpha::awake() { base_ = alphaOf(gameObject()); }

void FollowAlpha::update() {
    if (source) setAlpha(gameObject(), base_ * source->getColor().a);
}

void FaceCameraFade::awake() { base_ = alphaOf(gameObject()); }

void FaceCameraFade::update() {
    // Column 0 is the object's own x axis in world space. Dividing by its length removes the
    // scale, so a 60 degree turn about y gives 0.5, and a zero scale gives 0.
    Vec3 across = gameObject().localToWorld().column(0);
    float length = across.magnitude();
    float facing = length > 0 ? std::abs(across.x) / length : 0;
    setAlpha(gameObject(), base_ * facing);
}

}  // namespace game
