#include "game/shell/settings/ConfirmationPopup.h"

#include "game/shell/GameManager.h"
#include "game/shell/mainmenu/ExitDialog.h"
#include "game/shell/music/Music.h"
#include "game/shell/settings/SettingPanel.h"
#include "runtime/audio/AudioSource.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"
#include "runtime/input/Input.h"
#include "runtime/ui/UIImage.h"

namespace game {

namespace {
const tt::Handler homeButtonClickEventHandler{ConfirmationPopup::names, "HomeButtonClickEvent"};
const tt::Handler yesButtonHandler{ConfirmationPopup::names, "YesButton"};
const tt::Handler noButtonHandler{ConfirmationPopup::names, "NoButton"};
}  // namespace

using namespace tt;

namespace {
const Color kDim{0, 0, 0, 0.5f};
const Color kClear{0, 0, 0, 0};

bool menuOpen() { return SettingPanel::instance && SettingPanel::instance->openMenu; }

void setMenuBackground(Color c) {
    if (SettingPanel::instance) SettingPanel::instance->setBlackBGColor(c);
}

void hidePanel() {
    if (SettingPanel::instance) SettingPanel::instance->gameObject().setActive(false);
}
}  // namespace

void ConfirmationPopup::awake() {
    handle(homeButtonClickEventHandler, [this] { HomeButtonClickEvent(); });
    handle(yesButtonHandler, [this] { YesButton(); });
    handle(noButtonHandler, [this] { NoButton(); });
}

void ConfirmationPopup::start() { instance = this; }

// A scene that leaves while its popup holds the game paused (the back key in the frame a room button
// leaves for the loading scene) must not take the pause along: the next scene would never run.
void ConfirmationPopup::onDestroy() {
    if (instance == this) instance = nullptr;
    if (pausedGame_) resume();
}

void ConfirmationPopup::update() {
    if (!canPressEscape) return;
    if (Input::get().backKeyDown()) onBackKey();
    if (GameManager::Instance().allScenesNextButtonCheck) {
        showPopup(false);
        hidePanel();
        if (nxtbtn) nxtbtn->setActive(true);
    }
}

// The back key never closes the popup; only its buttons do.
void ConfirmationPopup::onBackKey() {
    if (!menuOpen() && !popupShown()) {
        if (engine().scenes().activeName() == "MainMenu") {
            // The exit dialog answers the key on the main menu.
            Log::info("escape");
            showPopup(false);
            engine().time().timeScale = ExitDialog::exitcheck ? 0 : 1;
        } else {
            showPopup(true);
            pause();
        }
    } else if (menuOpen() && !popupShown()) {
        SettingPanel::instance->startClosing();
    }
    if (popupShown()) {
        setPopupColor(kDim);
        setMenuBackground(kClear);
        if (menuOpen() && nxtbtn) nxtbtn->setActive(false);
    }
}

void ConfirmationPopup::HomeButtonClickEvent() {
    if (GameManager::Instance().allScenesNextButtonCheck) {
        showPopup(false);
        hidePanel();
        return;
    }
    showPopup(true);
    setPopupColor(kDim);
    setMenuBackground(kClear);
}

void ConfirmationPopup::YesButton() {
    pausedGame_ = false;
    engine().time().timeScale = 1;
    AudioListener::setVolume(1);
    engine().scenes().load(loadScene);
}

void ConfirmationPopup::NoButton() {
    showPopup(false);
    if (GameManager::Instance().allScenesNextButtonCheck && nxtbtn) nxtbtn->setActive(true);
    if (menuOpen()) {
        // The game stays paused under the open menu.
        setPopupColor(kClear);
        setMenuBackground(kDim);
        return;
    }
    resume();
    setPopupColor(kClear);
    setMenuBackground(kClear);
}

void ConfirmationPopup::pause() {
    engine().time().timeScale = 0;
    AudioListener::setVolume(0);
    if (AudioSource* music = bgSound()) music->pause();
    pausedGame_ = true;
}

void ConfirmationPopup::resume() {
    if (SettingPanel::playMusic)
        if (AudioSource* music = bgSound()) music->play();
    AudioListener::setVolume(1);
    engine().time().timeScale = 1;
    pausedGame_ = false;
}

bool ConfirmationPopup::popupShown() const { return popup && popup->activeInHierarchy(); }

// The popup and its blocker come and go together.
void ConfirmationPopup::showPopup(bool on) {
    if (popup) popup->setActive(on);
    if (colliderObject) colliderObject->setActive(on);
}

void ConfirmationPopup::setPopupColor(Color c) {
    if (UIImage* image = popup ? popup->get<UIImage>() : nullptr) image->setColor(c);
}

}  // namespace game
