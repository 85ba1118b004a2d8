#pragma once
#include <vector>

#include "runtime/core/Component.h"

namespace game {

// The main menu's quit dialog: the back key slides it in while the menu is idle; yes quits, no slides
// it out again. It waits off screen at (20, 0, 0).
class ExitDialog : public tt::Behaviour {
public:
    static constinit inline tt::Names names{"ExitDialog"};
    // The menu is idle and the back key may open the dialog.
    static inline bool exitcheck = false;

    tt::GameObject* settingPanel = nullptr;
    std::vector<tt::GameObject*> buttons;  // menu controls hidden while the dialog is up

    void BtnYes();
    void BtnNo();
    // In view or on its way in or out.
    bool shown() const;

protected:
    void awake() override;
    void update() override;

private:
    void slideTo(float x);
    void showButtons(bool on);
};

}  // namespace game
