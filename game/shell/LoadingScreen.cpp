#include "game/shell/LoadingScreen.h"

#include "game/shell/AdRequests.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"
#include "runtime/tween/Tween.h"
#include "runtime/ui/UIImage.h"
#include "runtime/ui/UIText.h"

namespace game {

void LoadingScreen::start() {
    ads::ShowBanner();
    tt::Log::info("PreviousScene: " + PreviousScene.value_or("null"));
    if (loadingText) loadingText->setText("Loading...");
    auto finish = [] {
        ads::HideBanner();
        tt::engine().scenes().load(SceneName.value_or(""));
    };
    if (!fillBar) {
        finish();
        return;
    }
    tt::tweens::fill(*fillBar, 1, 1).ease(tt::Ease::Linear).onComplete(finish);
}

}  // namespace game
