#include "game/shell/ShellBehaviours.h"

#include "game/shell/Navigation.h"
#include "runtime/audio/AudioSource.h"
#include "runtime/core/Engine.h"
#include "runtime/render/Camera.h"

namespace game {

void SplashScene::start() { setFixedCameraAspect(); }

void LoadScene::awake() {
    if (tt::GameObject* music = tt::engine().find("BgSound"))
        if (auto* source = music->get<tt::AudioSource>()) source->setVolume(0.3f);
    handle("LoadingScreenActivate", [this](int ind) { LoadingScreenActivate(ind); });
}

void LoadScene::LoadNewScene(const std::string& sceneName) {
    if (!sceneName.empty()) tt::engine().scenes().load(sceneName);
}

void LoadScene::LoadingScreenActivate(int) { tt::engine().scenes().load("0.LoadingScene"); }

void UPixelPerfectCamera::awake() {
    if (auto* camera = gameObject().get<tt::Camera>())
        camera->setOrthographicSize(tt::Camera::screenSize().y / pixelsToUnits * 0.5f);
}

}  // namespace game
