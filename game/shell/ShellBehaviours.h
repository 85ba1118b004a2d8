#pragma once
#include <string>

#include "runtime/core/Component.h"

namespace game {

// The splash scene's controller: it only sets the fixed camera aspect.
class SplashScene : public tt::Behaviour {
protected:
    void start() override;
};

// Scene-bound loading actions for buttons.
class LoadScene : public tt::Behaviour {
public:
    static constinit inline tt::Names names{"LoadScene"};
    // Loads the named scene directly; an empty name does nothing.
    void LoadNewScene(const std::string& sceneName);
    // Loads the loading scene, which goes wherever the navigation request already points.
    void LoadingScreenActivate(int ind);

protected:
    void awake() override;
};

// Sets its camera's orthographic size so that one world unit is pixelsToUnits screen pixels.
class UPixelPerfectCamera : public tt::Behaviour {
public:
    float pixelsToUnits = 100;

protected:
    void awake() override;
};

}  // namespace game
