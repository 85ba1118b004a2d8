#include "game/shell/settings/ShellProbe.h"

#include "game/shell/mainmenu/ExitDialog.h"
#include "game/shell/settings/ConfirmationPopup.h"
#include "game/shell/settings/SettingPanel.h"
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
        return tt::engine().time().timeScale == 1 && !popupUp() && !menuOpen() && !exitDialogUp() && !tt::engine().scenes().hasPending();
    };
    return probe;
}

}  // namespace game
