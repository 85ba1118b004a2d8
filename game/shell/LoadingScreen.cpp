#include "game/shell/LoadingScreen.h"

#include "game/shell/AdRequests.h"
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

void LoadingScreen::start() {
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
