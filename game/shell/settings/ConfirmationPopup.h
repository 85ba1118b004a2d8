#pragma once
#include <string>

#include "runtime/core/Component.h"
#include "runtime/core/Math.h"

namespace game {

// The home confirmation: the home button (and, outside the main menu, the back key) asks in a popup
// whether to go back to the main menu; yes loads it directly, no returns to where the player was.
class ConfirmationPopup : public tt::Behaviour {
public:
    static constinit inline tt::Names names{"ConfirmationPopup"};
    static inline ConfirmationPopup* instance = nullptr;
    // The back key may open the popup. A room's close clears it until the next room starts.
    static inline bool canPressEscape = true;

    std::string loadScene = "MainMenu";
    tt::GameObject* popup = nullptr;  // with its image, the yes and the no button
    tt::GameObject* colliderObject = nullptr;
    tt::GameObject* nxtbtn = nullptr;  // the room's next button; none outside the rooms

    void HomeButtonClickEvent();
    void YesButton();
    void NoButton();
    bool popupShown() const;

protected:
    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    void onBackKey();
    void pause();
    void resume();
    void showPopup(bool on);
    void setPopupColor(tt::Color c);

    bool pausedGame_ = false;  // this popup set the time scale to 0 and has not given it back
};

}  // namespace game
