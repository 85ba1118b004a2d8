#pragma once
#include <optional>
#include <string>
#include <vector>

#include "runtime/core/Component.h"

namespace game {

class Celebration;

// The room selection screen's controller: the entrance (grandmother, buttons, title pieces) and the
// choice of a room, which goes to the loading scene.
class SelectionScene : public tt::Behaviour {
public:
    static constinit inline tt::Names names{"SelectionScene"};
    tt::GameObject* Grandmother = nullptr;
    tt::GameObject* settingPanel = nullptr;
    std::vector<tt::GameObject*> SelButtons;    // 1..5 the rooms; the sixth only flies in
    std::vector<tt::GameObject*> SelButtonPos;  // where each button flies to
    tt::GameObject* CenterPos = nullptr;
    int SelButtonPress = 0;
    std::vector<tt::GameObject*> words;  // the title pieces
    // The star badge on each room button, in the buttons' order; shown once that room is finished.
    std::vector<tt::GameObject*> Stickers;
    Celebration* celebration = nullptr;  // plays once, when the last room has its sticker

    void SelButton(int num);

    // The scene of the room with that selection number (its room.json); none for any other number.
    static std::optional<std::string> roomScene(int num);

    static constexpr int kRooms = 5;

protected:
    void awake() override;
    void start() override;
    void update() override;

private:
    void showStickers();
    void buttonsIn();
    void buttonsArrived();
    void spinTitle();
    void choose(tt::GameObject& button);
    tt::Routine leave();
};

}  // namespace game
