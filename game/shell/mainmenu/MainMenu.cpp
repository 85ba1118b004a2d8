#include "game/shell/mainmenu/MainMenu.h"

#include "game/shell/AdRequests.h"
#include "game/shell/GameManager.h"
#include "game/shell/LoadingScreen.h"
#include "game/shell/Navigation.h"
#include "game/shell/mainmenu/ExitDialog.h"
#include "game/shell/music/Music.h"
#include "game/ui/TapButton.h"
#include "runtime/audio/AudioSource.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"
#include "runtime/input/Input.h"
#include "runtime/physics/Collider.h"
#include "runtime/physics/Physics.h"
#include "runtime/render/Animator.h"
#include "runtime/render/ParticleEffect.h"
#include "runtime/services/Application.h"
#include "runtime/services/Preferences.h"
#include "runtime/tween/Tween.h"
#include "runtime/ui/HoldGate.h"
#include "runtime/ui/UIImage.h"

namespace game {

namespace {
const tt::Handler playHandler{MainMenu::names, "Play"};
const tt::Handler rateHandler{MainMenu::names, "Rate"};
const tt::Handler weblinkHandler{MainMenu::names, "weblink"};
const tt::Handler privacyBtnHandler{MainMenu::names, "privacyBtn"};
const tt::Handler okBtnHandler{MainMenu::names, "okBtn"};
const tt::Object playButton{MainMenu::names, "Play"};
const tt::Object rateButton{MainMenu::names, "Rate"};
}  // namespace

using namespace tt;

namespace {
constexpr float kSpinSeconds = 2;
const Vec3 kPlayLanding{-2.45f, -2.35f, 0};
const Vec3 kPlayPlace{-0.61f, -0.43f, 0};
const Vec3 kRateScale{0.8f, 0.8f, 0};
constexpr float kLeaveDelay = 0.3f;

ParticleEffect* firstChildEffect(GameObject* o) {
    GameObject* child = o && o->childCount() > 0 ? o->child(0) : nullptr;
    return child ? child->get<ParticleEffect>() : nullptr;
}

void show(GameObject* o, bool on) {
    if (o) o->setActive(on);
}
}  // namespace

void MainMenu::awake() {
    engine().time().timeScale = 1;
    if (!previousSceneIs("MainMenu")) ads::ShowInterstitial();
    handle(playHandler, [this] { Play(); });
    handle(rateHandler, [this] { Rate(); });
    handle(weblinkHandler, [this] { weblink(); });
    handle(privacyBtnHandler, [this] { privacyBtn(); });
    handle(okBtnHandler, [this] { okBtn(); });
}

void MainMenu::start() {
    setFixedCameraAspect();
    Input::get().multiTouchEnabled = false;
    startMusic();
    ads::ShowBanner();
    ExitDialog::exitcheck = true;
    show(privacyBtnCheck, false);
    LoadingScreen::PreviousScene = "MainMenu";
    entrance();
}

// A second visit's own music object gives way to the one kept from the first; the menu plays that one.
AudioSource* MainMenu::menuMusic() const {
    if (BGSound && !beingDestroyed(BGSound->gameObject())) return BGSound;
    BgSoundController* keeper = BgSoundController::Instance();
    return keeper ? keeper->gameObject().get<AudioSource>() : nullptr;
}

void MainMenu::startMusic() {
    AudioListener::setVolume(1);
    AudioSource* music = menuMusic();
    if (!music) return;
    if (!musicSwitchedOn) {
        music->pause();  // its own object may have begun on waking
        return;
    }
    music->play();
    if (!music->isPlaying()) music->play();
}

// Three turns on the way in, a jump to its place, then the rate button pops up; only then can either
// be tapped.
void MainMenu::entrance() {
    if (!PlayButton) return;
    tweens::rotateBy(*PlayButton, {0, 0, -1080}, kSpinSeconds).ease(Ease::Linear);
    tweens::move(*PlayButton, kPlayLanding, kSpinSeconds).ease(Ease::Linear).onComplete([this] {
        tweens::jump(*PlayButton, kPlayPlace, 2, 1, 1).ease(Ease::OutQuart).delay(0.5f).onComplete([this] {
            if (!RateButton) {
                entranceDone();
                return;
            }
            tweens::scale(*RateButton, kRateScale, 1).ease(Ease::OutElastic).onComplete([this] { entranceDone(); });
        });
    });
}

void MainMenu::entranceDone() {
    if (RateButtonAnim) RateButtonAnim->setEnabled(true);
    if (PlayButton_) setTappable(&PlayButton_->gameObject(), true);
    if (RateButton_) setTappable(&RateButton_->gameObject(), true);
}

// Play under the open settings menu (its blocker does not cover the menu's buttons) would leave
// for the loading scene with the game paused, and the bar would never fill. The panel keeps isDrag
// false while its blocker is up.
void MainMenu::Play() {
    if (!GameManager::Instance().isDrag) return;
    ExitDialog::exitcheck = false;
    if (LoadSceneImage) {
        GameObject& cover = LoadSceneImage->gameObject();
        if (Collider* blocker = cover.get<Collider>())
            blocker->setEnabled(true);
        else
            cover.add<BoxCollider>().setSize({LoadSceneImage->size.x, LoadSceneImage->size.y, 0.2f});
    }
    startRoutine(leave());
    if (ParticleEffect* sparkle = firstChildEffect(Title)) sparkle->stop();
    if (ParticleEffect* burst = firstChildEffect(PlayButton)) burst->play();
    show(settingPanel, false);
}

Routine MainMenu::leave() {
    co_await wait(kLeaveDelay);
    goThroughLoadingScene("Selection");
}

void MainMenu::Rate() { openPastTheGate(storeLinkPrefix + Application::get().identifier); }

void MainMenu::weblink() { openPastTheGate(webLink); }

// The link opens only once a grown-up has held the gate's button; a failed gate leaves the menu as it
// was. The back key stays with the gate meanwhile, as it does with the privacy popup. The gate opens
// only on the idle menu: opened while the settings menu folds, the fold's end would hand the back key
// to the exit dialog, which came in over the gate and left it to swallow the next tap.
void MainMenu::openPastTheGate(const std::string& link) {
    if (!grownUpGate) {
        Log::error("MainMenu: no grown-up gate, so \"" + link + "\" is not opened");
        return;
    }
    if (grownUpGate->isOpen() || !ExitDialog::exitcheck) return;
    ExitDialog::exitcheck = false;
    auto back = [] { ExitDialog::exitcheck = true; };
    grownUpGate->open([link, back] {
        back();
        Application::get().openLink(link);
    }, back);
}

void MainMenu::privacyBtn() {
    show(privacyBtnCheck, true);
    setTappable(PPBtn, false);
    setTappable(playButton.find(), false);
    setTappable(rateButton.find(), false);
    ExitDialog::exitcheck = false;
    show(settingPanel, false);
}

void MainMenu::okBtn() {
    Preferences& prefs = Preferences::shared();
    prefs.setInt("PrivacyCheck", 1);
    prefs.save();
    show(privacyBtnCheck, false);
    show(PPBtn, true);
    setTappable(PPBtn, true);
    setTappable(playButton.find(), true);
    setTappable(rateButton.find(), true);
    ExitDialog::exitcheck = true;
    show(settingPanel, true);
}

}  // namespace game
