#pragma once
#include <string>

#include "runtime/core/Component.h"

namespace tt {
class Animator;
class AudioSource;
class HoldGate;
class UIImage;
}  // namespace tt

namespace game {

class TapButton;

// The main menu's controller: music, banner, the play and rate buttons' entrance, and the menu's
// actions (play, rate, web link, privacy popup).
class MainMenu : public tt::Behaviour {
public:
    static constinit inline tt::Names names{"MainMenu"};
    tt::GameObject* PlayButton = nullptr;  // first child: the particle effect played on Play
    tt::GameObject* RateButton = nullptr;
    tt::GameObject* Title = nullptr;  // first child: its particle effect
    tt::GameObject* PPBtn = nullptr;
    tt::Animator* RateButtonAnim = nullptr;
    TapButton* PlayButton_ = nullptr;
    TapButton* RateButton_ = nullptr;
    tt::UIImage* LoadSceneImage = nullptr;  // full-screen cover; catches taps once Play is pressed
    tt::AudioSource* BGSound = nullptr;
    tt::GameObject* privacyBtnCheck = nullptr;
    tt::GameObject* settingPanel = nullptr;
    std::string storeLinkPrefix;  // the app's store page is this followed by the app identifier
    std::string webLink;          // the maker's web page
    // Asked before a link leaves the game, so a child cannot leave it by accident.
    tt::HoldGate* grownUpGate = nullptr;

    void Play();
    void Rate();
    void weblink();
    void privacyBtn();
    void okBtn();

protected:
    void awake() override;
    void start() override;

private:
    void startMusic();
    void entrance();
    void entranceDone();
    tt::Routine leave();
    tt::AudioSource* menuMusic() const;
    void openPastTheGate(const std::string& link);
};

}  // namespace game
