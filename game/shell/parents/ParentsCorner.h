#pragma once
#include "runtime/core/Component.h"

namespace tt {
class HoldGate;
class UIImage;
class UIText;
}  // namespace tt

namespace game {

// The parents' corner, behind the grown-up gate: the language, the music and sound levels, the ads
// answer (only when an ad network is configured) and "start over", which takes the stickers away
// after a second question. It lies over whatever screen opened it, which stays as it was (a room
// stays paused under its settings menu); the back key does nothing here.
class ParentsCorner : public tt::Behaviour {
public:
    static constinit inline tt::Names names{"ParentsCorner"};
    tt::HoldGate* gate = nullptr;
    tt::GameObject* panel = nullptr;
    tt::UIText* languageName = nullptr;
    tt::UIImage* musicLevel = nullptr;  // filled to the level
    tt::UIImage* soundLevel = nullptr;
    tt::GameObject* adsRow = nullptr;
    tt::GameObject* startOverQuestion = nullptr;

    void openCorner();
    void closeCorner();
    bool isOpen() const;

protected:
    void awake() override;
    void onDestroy() override;

private:
    void showPanel();
    void stepLanguage(int by);
    void stepMusic(int by);
    void stepSound(int by);
    void showValues();
    void askStartOver(bool on);
    void startOver();
    void holdBackKey(bool hold);

    bool keyHeld_ = false;
    bool couldExit_ = false;
    bool couldEscape_ = false;
};

}  // namespace game
