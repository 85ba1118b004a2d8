#pragma once
#include "runtime/core/Component.h"

namespace tt {
class UIImage;
}

namespace game {

// The chosen room button's highlight: a light band sweeps across the button again and again.
// The scene keeps it disabled, and the band hidden, until the button is chosen.
class ShineEffect : public tt::Behaviour {
public:
    tt::UIImage* band = nullptr;
    float width = 600;      // local distance the band travels
    float sweepSeconds = 0.6f;
    float period = 1.2f;    // one sweep, then a rest

protected:
    void onEnable() override;
    void update() override;

private:
    double began_ = 0;
};

// Keeps a UI element's alpha at its own alpha times the alpha of another image, so a button's
// picture and label fade with the button.
class FollowAlpha : public tt::Behaviour {
public:
    tt::UIImage* source = nullptr;

protected:
    void awake() override;
    void update() override;

private:
    float base_ = 1;
};

// UI text is always drawn facing the camera; this fades it as its object turns edge-on, so a letter
// on a spinning tile turns with the tile.
class FaceCameraFade : public tt::Behaviour {
protected:
    void awake() override;
    void update() override;

private:
    float base_ = 1;
};

}  // namespace game
