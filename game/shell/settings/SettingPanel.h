#pragma once
#include <string>
#include <vector>

#include "game/shell/music/Music.h"
#include "runtime/core/Component.h"
#include "runtime/core/Math.h"

namespace game {

// The settings panel every screen and room carries: its settings button fans out the menu buttons over
// a dimmed background and pauses the game; the menu holds the music switch, the home button and close.
class SettingPanel : public tt::Behaviour {
public:
    static constinit inline tt::Names names{"SettingPanel"};
    static inline SettingPanel* instance = nullptr;
    // The music switch is on. Both last for the run only.
    static inline bool turnOffMusic = true;
    // The music plays again when the menu closes or the home popup is declined; the switch's choice
    // for the run (every screen plays or holds the music by it).
    static inline bool& playMusic = musicSwitchedOn;

    bool isGameLandscape = true;  // fan out to the right; else downwards
    bool isMainMenu = false;      // downwards, the second button stays put
    bool openMenu = false;
    std::vector<tt::GameObject*> menuButton;  // fan order; the first stays where it is
    std::vector<tt::Vec3> originalPositionsOfButtons;
    tt::GameObject* blackBG = nullptr;
    tt::GameObject* colliderOfBG = nullptr;
    tt::GameObject* btnMusic = nullptr;
    std::string musicOn, musicOff;  // picture ids of the music button
    bool canStartNow = false;       // the menu has finished opening
    int listSize = 0;

    void settingsButton();
    void CrossButton();
    void musicButtonClickEvent();
    // Starts the closing routine; it does nothing until the menu has finished opening.
    void startClosing();
    void setBlackBGColor(tt::Color c);

    static constexpr int kFanStep = 110;

protected:
    void awake() override;
    void start() override;
    void update() override;
    void onDisable() override;
    void onDestroy() override;

private:
    tt::Routine CloseSettingsPanel();
    void fanOut();
    void pauseGame();
    void resumeGame();
    void foldAtOnce();
    void setMenuInteractable(bool on);
    void showMusicImage(bool on);
};

}  // namespace game
