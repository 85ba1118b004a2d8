/*
 * Handles three small jobs: the splash scene's camera aspect, scene loads behind buttons, and a
 * camera sized from the screen height.
 */
#include "game/shell/ShellBehaviours.h"

#include "game/shell/Navigation.h"
#include "game/shell/music/Music.h"
#include "runtime/audio/AudioSource.h"
#include "runtime/core/Engine.h"
#include "runtime/render/Camera.h"

namespace game {

namespace {
const tt::Handler loadingScreenActivateHandler{LoadScene::names, "LoadingScreenActivate"};
}  // namespace

void SplashScene::start() { setFixedCameraAspect(); }

void LoadScene::awake() {
    // The music drops to 0.3 only when a keeper has claimed the instance; otherwise the volume
    // stays as it was.
    if (BgSoundController::Instance())
        if (tt::AudioSource* music = bgSound()) music->setVolume(0.3f);
    handle(loadingScreenActivateHandler, [this](int ind) { LoadingScreenActivate(ind); });
}

void LoadScene::LoadNewScene(const std::string& sceneName) {
    if (!sceneName.empty()) tt::engine().scenes().load(sceneName);
}

void LoadScene::LoadingScreenActivate(int) { tt::engine().scenes().load("0.LoadingScene"); }

// A screen 1080 high at 100 pixels per unit gives 1080 / 100 * 0.5 = 5.4, half the view's height
// in world units. It is worked out once, on waking.
void UPixelPerfectCamera::awake() {
    if (auto* camera = gameObject().get<tt::Camera>())
        camera->setOrthographicSize(tt::Camera::screenSize().y / pixelsToUnits * 0.5f);
}

}  // namespace game
