#include "game/shell/settings/SettingPanel.h"

#include "game/shell/GameManager.h"
#include "game/shell/mainmenu/ExitDialog.h"
#include "game/shell/settings/ConfirmationPopup.h"
#include "game/shell/music/Music.h"
#include "game/ui/TapButton.h"
#include "runtime/audio/AudioSource.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"
#include "runtime/tween/Tween.h"
#include "runtime/ui/UIImage.h"

namespace game {

namespace {
const tt::Handler settingsButtonHandler{SettingPanel::names, "settingsButton"};
const tt::Handler crossButtonHandler{SettingPanel::names, "CrossButton"};
const tt::Handler musicButtonClickEventHandler{SettingPanel::names, "musicButtonClickEvent"};
}  // namespace

using namespace tt;

namespace {
constexpr float kFanSeconds = 0.5f;
constexpr float kReturnSeconds = 0.3f;
constexpr float kSettleSeconds = 0.5f;
const Color kDim{0, 0, 0, 0.5f};
const Color kClear{0, 0, 0, 0};

void show(GameObject* o, bool on) {
    if (o) o->setActive(on);
}
}  // namespace

// The panel of a scene is known from the moment the scene is live, even when the scene hides it
// before it ever starts.
void SettingPanel::awake() {
    instance = this;
    handle(settingsButtonHandler, [this] { settingsButton(); });
    handle(crossButtonHandler, [this] { CrossButton(); });
    handle(musicButtonClickEventHandler, [this] { musicButtonClickEvent(); });
}

void SettingPanel::start() {
    instance = this;
    listSize = static_cast<int>(menuButton.size()) - 1;
    Log::info("List; " + std::to_string(listSize));
    originalPositionsOfButtons.clear();
    for (GameObject* b : menuButton) originalPositionsOfButtons.push_back(b ? b->localPosition() : Vec3{});
    AudioSource* music = bgSound();
    turnOffMusic = music && music->isPlaying();
    showMusicImage(turnOffMusic);
}

// Put away while its menu opens, stands open or folds (a room's close, the exit dialog, the main
// menu's popups), the panel folds at once and gives back the pause: nothing could close the menu
// once hidden, and a pause left behind would stop every scene after it. A scene being torn down
// (no active scene meanwhile) takes its objects apart children first; nothing is left to fold.
void SettingPanel::onDisable() {
    if (!Engine::current() || !engine().scenes().active()) return;
    if (openMenu || canStartNow) resumeGame();
    foldAtOnce();
}

void SettingPanel::foldAtOnce() {
    for (std::size_t i = 0; i < menuButton.size() && i < originalPositionsOfButtons.size(); ++i) {
        if (!menuButton[i]) continue;
        tweens::kill(*menuButton[i]);
        menuButton[i]->setLocalPosition(originalPositionsOfButtons[i]);
    }
    openMenu = false;
    canStartNow = false;
    show(blackBG, false);
    show(colliderOfBG, false);
    setBlackBGColor(kClear);
    setMenuInteractable(true);
    GameManager::Instance().isDrag = true;
}

void SettingPanel::onDestroy() {
    if (instance == this) instance = nullptr;
}

// Dragging in the rooms stops while the blocker is up.
void SettingPanel::update() {
    if (colliderOfBG) GameManager::Instance().isDrag = !colliderOfBG->activeInHierarchy();
}

// A gear released while the home popup is up (pressed before the back key opened it) opens nothing:
// the fan-out would run under the popup's pause and never end, and the menu could not close.
void SettingPanel::settingsButton() {
    if (ConfirmationPopup::instance && ConfirmationPopup::instance->popupShown()) return;
    AudioListener::setVolume(0);
    ExitDialog::exitcheck = false;
    if (openMenu) {
        startClosing();
        if (isGameLandscape) ExitDialog::exitcheck = true;
        return;
    }
    setMenuInteractable(false);
    openMenu = true;
    setBlackBGColor(kDim);
    show(blackBG, true);
    show(colliderOfBG, true);
    fanOut();
}

// Each button moves one step further than the one before; on the main menu's downward layout the
// second button stays behind the settings button and the rest close up.
void SettingPanel::fanOut() {
    if (menuButton.empty()) return;
    int offset = 0;
    auto slide = [this, &offset](GameObject& b) {
        Vec3 at = b.localPosition();
        return isGameLandscape ? tweens::localMoveX(b, at.x + offset, kFanSeconds)
                               : tweens::localMoveY(b, at.y + offset, kFanSeconds);
    };
    for (int i = 0; i < listSize; ++i) {
        Log::info("Diff:" + std::to_string(offset));
        if (!isGameLandscape && isMainMenu && i == 1) continue;
        if (menuButton[i]) slide(*menuButton[i]);
        offset += isGameLandscape ? kFanStep : -kFanStep;
    }
    GameObject* last = menuButton.back();
    if (!last) return;
    slide(*last).onComplete([this] {
        setMenuInteractable(true);
        pauseGame();
    });
}

void SettingPanel::pauseGame() {
    Log::info("a");
    AudioListener::setVolume(0);
    if (AudioSource* music = bgSound()) music->pause();
    canStartNow = true;
    engine().time().timeScale = 0;
}

void SettingPanel::CrossButton() {
    AudioListener::setVolume(0);
    startClosing();
}

void SettingPanel::startClosing() { startRoutine(CloseSettingsPanel()); }

void SettingPanel::resumeGame() {
    if (playMusic) {
        if (AudioSource* music = bgSound()) music->play();
        showMusicImage(true);
    }
    engine().time().timeScale = 1;
    AudioListener::setVolume(1);
}

Routine SettingPanel::CloseSettingsPanel() {
    if (!canStartNow) co_return;
    resumeGame();
    canStartNow = false;
    setMenuInteractable(false);
    show(blackBG, false);
    show(colliderOfBG, false);
    openMenu = false;
    for (std::size_t i = 0; i < menuButton.size() && i < originalPositionsOfButtons.size(); ++i)
        if (menuButton[i])
            tweens::localMove(*menuButton[i], originalPositionsOfButtons[i], kReturnSeconds).ease(Ease::Linear);
    co_await wait(kSettleSeconds);
    setMenuInteractable(true);
    setBlackBGColor(kClear);
    ExitDialog::exitcheck = true;
}

void SettingPanel::musicButtonClickEvent() {
    AudioSource* music = bgSound();
    if (turnOffMusic) {
        turnOffMusic = false;
        showMusicImage(false);
        if (music) music->pause();
        playMusic = false;
    } else {
        turnOffMusic = true;
        showMusicImage(true);
        if (music) music->play();
        playMusic = true;
    }
}

void SettingPanel::setBlackBGColor(Color c) {
    if (UIImage* image = blackBG ? blackBG->get<UIImage>() : nullptr) image->setColor(c);
}

void SettingPanel::setMenuInteractable(bool on) {
    for (GameObject* b : menuButton) setTappable(b, on);
}

void SettingPanel::showMusicImage(bool on) {
    if (UIImage* image = btnMusic ? btnMusic->get<UIImage>() : nullptr) image->image = on ? musicOn : musicOff;
}

}  // namespace game
