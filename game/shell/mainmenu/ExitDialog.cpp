#include "game/shell/mainmenu/ExitDialog.h"

#include "runtime/core/Engine.h"
#include "runtime/input/Input.h"
#include "runtime/services/Application.h"
#include "runtime/tween/Tween.h"

namespace game {

namespace {
const tt::Handler btnYesHandler{ExitDialog::names, "BtnYes"};
const tt::Handler btnNoHandler{ExitDialog::names, "BtnNo"};
}  // namespace

using namespace tt;

namespace {
constexpr float kSlideSeconds = 0.3f;
constexpr float kAwayX = 20;
}  // namespace

void ExitDialog::awake() {
    handle(btnYesHandler, [this] { BtnYes(); });
    handle(btnNoHandler, [this] { BtnNo(); });
}

// Runs after the home confirmation in the same frame (it comes later in the menu scene), so the time
// scale of 1 set here is the one that holds while the dialog slides in.
void ExitDialog::update() {
    if (!Input::get().backKeyDown() || !exitcheck) return;
    if (settingPanel) settingPanel->setActive(false);
    slideTo(0);
    showButtons(false);
    engine().time().timeScale = 1;
}

void ExitDialog::BtnYes() { Application::get().quit(); }

void ExitDialog::BtnNo() {
    slideTo(kAwayX);
    showButtons(true);
    engine().time().timeScale = 1;
    if (settingPanel) settingPanel->setActive(true);
}

bool ExitDialog::shown() const { return gameObject().position().x < kAwayX; }

void ExitDialog::slideTo(float x) {
    tweens::kill(gameObject());
    tweens::move(gameObject(), {x, 0, 0}, kSlideSeconds);
}

void ExitDialog::showButtons(bool on) {
    for (GameObject* b : buttons)
        if (b) b->setActive(on);
}

}  // namespace game
