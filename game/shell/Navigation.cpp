/*
 * Routes scene changes through the loading scene, using LoadingScreen's static fields to carry the
 * request.
 */
#include "game/shell/Navigation.h"

#include "game/shell/LoadingScreen.h"
#include "runtime/core/Engine.h"
#include "runtime/render/Camera.h"

namespace game {

void goThroughLoadingScene(const std::string& sceneName) {
    // Both fields are written before the load, because LoadingScreen reads them once it starts.
    LoadingScreen::PreviousScene = tt::engine().scenes().activeName();
    LoadingScreen::SceneName = sceneName;
    tt::engine().scenes().load("0.LoadingScene");
}

bool previousSceneIs(const std::string& name) {
    return LoadingScreen::PreviousScene && *LoadingScreen::PreviousScene == name;
}

void setFixedCameraAspect() {
    if (tt::Camera* camera = tt::Camera::main()) camera->aspect = kFixedAspect;
}

}  // namespace game
