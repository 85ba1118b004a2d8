#include "game/shell/LoadingScreen.h"

#include "game/shell/AdRequests.h"
#include "runtime/audio/AudioSource.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"
#include "runtime/text/Language.h"
#include "runtime/tween/Tween.h"
#include "runtime/ui/UIImage.h"
#include "runtime/ui/UIText.h"

namespace game {

namespace {
const std::string kFallbackScene = "Selection";
}  // namespace

// No pause crosses the loading scene: one left behind by the screen before would hold its bar, and
// every scene after it, for ever.
void LoadingScreen::start() {
    tt::engine().time().timeScale = 1;
    tt::AudioListener::setVolume(1);
    ads::ShowBanner();
    tt::Log::info("PreviousScene: " + PreviousScene.value_or("null"));
    if (loadingText) loadingText->setText(tt::text::textKey("Loading..."));
    // A scene that is missing or cannot be built sends the child back to the selection screen.
    auto finish = [] {
        ads::HideBanner();
        tt::SceneManager& scenes = tt::engine().scenes();
        if (!scenes.load(SceneName.value_or(""), kFallbackScene)) scenes.load(kFallbackScene);
    };
    if (!fillBar) {
        finish();
        return;
    }
    tt::tweens::fill(*fillBar, 1, 1).ease(tt::Ease::Linear).onComplete(finish);
}

}  // namespace game
