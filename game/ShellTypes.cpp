/*
 * Registers the behaviours of the menu, selection, parents and settings screens, with the members
 * that scene files may fill in. Four local helpers, one for each group of screens, add to the
 * registry that registerShellScreenTypes is given. Each chain starts with the type's name and goes
 * on with pairs of a key and a member pointer, and a type without pairs is known by its name
 * alone. The helpers keep no state of their own.
 */
#include "game/ShellTypes.h"

#include "game/shell/mainmenu/ExitDialog.h"
#include "game/shell/mainmenu/MainMenu.h"
#include "game/shell/music/Music.h"
#include "game/shell/parents/ParentsCorner.h"
#include "game/shell/selection/Celebration.h"
#include "game/shell/selection/SelectionLook.h"
#include "game/shell/selection/SelectionScene.h"
#include "game/shell/settings/ConfirmationPopup.h"
#include "game/shell/settings/SettingPanel.h"
#include "game/ui/TapButton.h"
#include "runtime/audio/AudioSource.h"
#include "runtime/content/ComponentRegistry.h"
#include "runtime/render/Animator.h"
#include "runtime/ui/HoldGate.h"
#include "runtime/ui/UIText.h"
#include "runtime/ui/UIImage.h"

namespace game {

namespace {
// PlayButton and PlayButton_ are two different members, and so are RateButton and RateButton_. The
// trailing underscore is part of the key, so dropping it in a scene file would fill the other
// member.
void registerMenu(tt::ComponentRegistry& r) {
    r.add<MainMenu>("MainMenu")
        .field("PlayButton", &MainMenu::PlayButton)
        .field("RateButton", &MainMenu::RateButton)
        .field("Title", &MainMenu::Title)
        .field("PPBtn", &MainMenu::PPBtn)
        .field("RateButtonAnim", &MainMenu::RateButtonAnim)
        .field("PlayButton_", &MainMenu::PlayButton_)
        .field("RateButton_", &MainMenu::RateButton_)
        .field("LoadSceneImage", &MainMenu::LoadSceneImage)
        .field("BGSound", &MainMenu::BGSound)
        .field("privacyBtnCheck", &MainMenu::privacyBtnCheck)
        .field("settingPanel", &MainMenu::settingPanel)
        .field("storeLinkPrefix", &MainMenu::storeLinkPrefix)
        .field("webLink", &MainMenu::webLink)
        .field("grownUpGate", &MainMenu::grownUpGate);
    // The dialog has a settingPanel key of its own. It is separate from the one of MainMenu, so a
    // scene that holds both has to set both.
    r.add<ExitDialog>("ExitDialog").field("settingPanel", &ExitDialog::settingPanel).field("buttons", &ExitDialog::buttons);
}

// All seven members are given by the scene, from the gate and the panel to the question asked
// before starting over. A member added to ParentsCorner needs a pair here before a scene can set
// it.
void registerParents(tt::ComponentRegistry& r) {
    r.add<ParentsCorner>("ParentsCorner")
        .field("gate", &ParentsCorner::gate)
        .field("panel", &ParentsCorner::panel)
        .field("languageName", &ParentsCorner::languageName)
        .field("musicLevel", &ParentsCorner::musicLevel)
        .field("soundLevel", &ParentsCorner::soundLevel)
        .field("adsRow", &ParentsCorner::adsRow)
        .field("startOverQuestion", &ParentsCorner::startOverQuestion);
}

// SelectionScene refers to the celebration through a field, while Celebration is registered as a
// type of its own with its own timing, area and colours. Changing how the celebration looks
// therefore means changing that component's keys, not those of the selection screen.
void registerSelection(tt::ComponentRegistry& r) {
    r.add<SelectionScene>("SelectionScene")
        .field("Grandmother", &SelectionScene::Grandmother)
        .field("settingPanel", &SelectionScene::settingPanel)
        .field("SelButtons", &SelectionScene::SelButtons)
        .field("SelButtonPos", &SelectionScene::SelButtonPos)
        .field("CenterPos", &SelectionScene::CenterPos)
        .field("words", &SelectionScene::words)
        .field("Stickers", &SelectionScene::Stickers)
        .field("celebration", &SelectionScene::celebration);
    r.add<Celebration>("Celebration")
        .field("girl", &Celebration::girl)
        .field("grandmother", &Celebration::grandmother)
        .field("banner", &Celebration::banner)
        .field("voice", &Celebration::voice)
        .field("pieces", &Celebration::pieces)
        .field("seconds", &Celebration::seconds)
        .field("area", &Celebration::area)
        .field("colors", &Celebration::colors);
    r.add<ShineEffect>("ShineEffect")
        .field("band", &ShineEffect::band)
        .field("width", &ShineEffect::width)
        .field("sweepSeconds", &ShineEffect::sweepSeconds)
        .field("period", &ShineEffect::period);
    r.add<FollowAlpha>("FollowAlpha").field("source", &FollowAlpha::source);
    r.add<FaceCameraFade>("FaceCameraFade");
}

// The panel and the confirmation popup take their parts from the scene. BgSoundController has no
// keys, and SoundController has the single key SName.
void registerSettings(tt::ComponentRegistry& r) {
    r.add<SettingPanel>("SettingPanel")
        .field("isGameLandscape", &SettingPanel::isGameLandscape)
        .field("isMainMenu", &SettingPanel::isMainMenu)
        .field("menuButton", &SettingPanel::menuButton)
        .field("blackBG", &SettingPanel::blackBG)
        .field("colliderOfBG", &SettingPanel::colliderOfBG)
        .field("btnMusic", &SettingPanel::btnMusic)
        .field("musicOn", &SettingPanel::musicOn)
        .field("musicOff", &SettingPanel::musicOff);
    r.add<ConfirmationPopup>("ConfirmationPopup")
        .field("loadScene", &ConfirmationPopup::loadScene)
        .field("popup", &ConfirmationPopup::popup)
        .field("colliderObject", &ConfirmationPopup::colliderObject)
        .field("nxtbtn", &ConfirmationPopup::nxtbtn);
    r.add<BgSoundController>("BgSoundController");
    r.add<SoundController>("SoundController").field("SName", &SoundController::SName);
}
}  // namespace

// The one function here that other files can call. The helpers sit in an unnamed namespace, so a
// new group of screens has to be called from this list to take effect.
void registerShellScreenTypes(tt::ComponentRegistry& registry) {
    registerMenu(registry);
    registerSelection(registry);
    registerParents(registry);
    registerSettings(registry);
}

}  // namespace game
