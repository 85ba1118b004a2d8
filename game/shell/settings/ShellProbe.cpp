/*
 * Builds the probe that tells automated play how to open and leave the shell's menu and popup, and
 * when the shell counts as paused or at rest. The predicates look up the live instances at each
 * call, so the probe's lambdas capture nothing and keep working when a scene replaces its panel.
 */
#include "game/shell/settings/ShellProbe.h"

#include "game/shell/mainmenu/ExitDialog.h"
#include "game/shell/settings/ConfirmationPopup.h"
#include "game/shell/settings/SettingPanel.h"
#include "game/ui/TapButton.h"
#include "runtime/core/Engine.h"
#include "runtime/input/Input.h"

namespace game {

namespace {
bool popupUp() { return ConfirmationPopup::instance && ConfirmationPopup::instance->popupShown(); }
bool menuOpen() { return SettingPanel::instance && SettingPanel::instance->openMenu; }
bool exitDialogUp() {
    tt::GameObject* o = tt::engine().find("ExitDialog");
    ExitDialog* dialog = o ? o->get<ExitDialog>() : nullptr;
    return dialog && dialog->shown();
}
// A tap button answers its press a few frames after the finger lifts (it shrinks back first).
bool buttonAnswering() {
    // The walk visits every object, so the flag is or-ed to keep an earlier hit. Only active
    // buttons count: one hidden in mid-press can keep buttonDown set until onEnable clears it.
    bool answering = false;
    tt::engine().forEachObject([&](tt::GameObject& o) {
        const TapButton* button = o.get<TapButton>();
        answering = answering || (button && button->buttonDown && button->isActiveAndEnabled());
    });
    return answering;
}
// openMenu is set at the tap, canStartNow only when the fan-out ends and the time scale drops to
// 0.
bool menuPaused() { return menuOpen() && SettingPanel::instance->canStartNow; }
}  // namespace

tt::GameProbe shellProbe() {
    tt::GameProbe probe;
    probe.favourites = {"settings", "home", "close", "no"};
    probe.openMenu = "settings";
    probe.closeMenu = "close";
    probe.waysOut = {"no", "close"};
    probe.pausedOnPurpose = [] { return popupUp() || menuPaused(); };
    // The main menu switches multi-touch off for the rest of the process.
    probe.asPlayed = [] { tt::Input::get().multiTouchEnabled = false; };
    probe.atRest = [] {
        const tt::Time& time = tt::engine().time();
        return time.timeScale == 1 && !time.appPaused && !popupUp() && !menuOpen() && !exitDialogUp() &&
               !tt::engine().scenes().hasPending() && !buttonAnswering();
    };
    return probe;
}

}  // namespace game
