#include "game/shell/selection/SelectionScene.h"

#include "game/roomlist/RoomDescriptions.h"
#include "game/shell/LoadingScreen.h"
#include "game/shell/Navigation.h"
#include "game/shell/selection/Celebration.h"
#include "game/shell/selection/SelectionLook.h"
#include "game/shell/settings/SettingPanel.h"
#include "game/shell/stickers/Stickers.h"
#include "game/ui/TapButton.h"
#include "runtime/core/Engine.h"
#include "runtime/tween/Tween.h"
#include "runtime/ui/UIImage.h"

namespace game {

namespace {
const tt::Handler selButtonHandler{SelectionScene::names, "SelButton"};
}  // namespace

using namespace tt;

namespace {
constexpr float kChooseSeconds = 0.7f;
constexpr float kLeaveDelay = 0.3f;
const Vec3 kGrandmotherPlace{-280, -103, 0};
const Vec3 kChosenScale{0.6f, 0.6f, 0};
}  // namespace

std::optional<std::string> SelectionScene::roomScene(int num) {
    if (const RoomDescription* room = roomNumbered(num)) return room->scene;
    return std::nullopt;
}

void SelectionScene::awake() {
    handle(selButtonHandler, [this](int num) { SelButton(num); });
}

void SelectionScene::start() {
    setFixedCameraAspect();
    if (previousSceneIs("MainMenu")) LoadingScreen::PreviousScene = "OtherScene";
    if (Grandmother)
        tweens::localMove(*Grandmother, kGrandmotherPlace, 1).ease(Ease::OutBack).onComplete([this] { buttonsIn(); });
    spinTitle();
    if (settingPanel) settingPanel->setActive(true);
    showStickers();
}

// The parents' corner may take the stickers away while the screen is up.
void SelectionScene::update() { showStickers(); }

void SelectionScene::showStickers() {
    for (int i = 0; i < kRooms && i < static_cast<int>(Stickers.size()); ++i)
        if (Stickers[i])
            if (std::optional<std::string> scene = roomScene(i + 1)) Stickers[i]->setActive(stickers::has(*scene));
}

void SelectionScene::buttonsIn() {
    bool first = true;
    for (std::size_t i = 0; i < SelButtons.size() && i < SelButtonPos.size(); ++i) {
        if (!SelButtons[i] || !SelButtonPos[i]) continue;
        Tween move = tweens::localMove(*SelButtons[i], SelButtonPos[i]->localPosition(), kChooseSeconds).ease(Ease::OutSine);
        if (first) move.onComplete([this] { buttonsArrived(); });
        first = false;
    }
}

// The house is celebrated once everything is in place, so the cheering is seen.
void SelectionScene::buttonsArrived() {
    if (!celebration || !stickers::celebrationDue()) return;
    stickers::celebrated();
    celebration->play();
}

// Each piece swings back to face the camera, 0.2 s after the one before it.
void SelectionScene::spinTitle() {
    // The third piece waits 0.1 + 0.2 * 2 = 0.5 s. A null piece still uses up its slot, so the
    // later delays do not move forward.
    for (std::size_t k = 0; k < words.size(); ++k)
        if (words[k])
            tweens::rotate(*words[k], {0, -1080, 0}, 1).ease(Ease::Linear).delay(0.1f + 0.2f * static_cast<float>(k));
}

// The settings menu's blocker does not cover the room buttons: a room chosen while the menu fans out
// would hide the panel, and the fan-out's end would then pause the game for good.
void SelectionScene::SelButton(int num) {
    if (SettingPanel::instance && SettingPanel::instance->openMenu) return;
    // Stored now because leave() looks the room up only after the animation and its delay.
    SelButtonPress = num;
    if (settingPanel) settingPanel->setActive(false);
    // Stopping at kRooms leaves the sixth button out: it is neither faded nor made untappable.
    for (int i = 0; i < kRooms && i < static_cast<int>(SelButtons.size()); ++i) {
        GameObject* button = SelButtons[i];
        if (!button) continue;
        // Selection numbers start at 1, so num 3 picks SelButtons[2].
        if (i + 1 == num) {
            choose(*button);
        } else if (UIImage* image = button->get<UIImage>()) {
            tweens::color(*image, {1, 1, 1, 0}, kChooseSeconds).ease(Ease::Linear);
        }
        // The chosen button is switched off as well, so no further tap lands on a room button
        // during the animation.
        setTappable(button, false);
    }
}

void SelectionScene::choose(GameObject& button) {
    if (UIImage* image = button.get<UIImage>()) image->setColor({1, 1, 1, 1});
    tweens::scale(button, kChosenScale, kChooseSeconds).ease(Ease::Linear);
    // The target is a local position, so CenterPos and the button need matching parent spaces for
    // the button to land on it. Without a CenterPos it stays in place, but the move still runs
    // because its completion is what leaves the scene.
    Vec3 centre = CenterPos ? CenterPos->localPosition() : button.localPosition();
    tweens::localMove(button, centre, kChooseSeconds).ease(Ease::OutSine).onComplete([this, &button] {
        if (auto* shine = button.get<ShineEffect>()) shine->setEnabled(true);
        startRoutine(leave());
    });
}

Routine SelectionScene::leave() {
    co_await wait(kLeaveDelay);
    // The active scene's name has to be taken before the load below replaces it.
    LoadingScreen::PreviousScene = engine().scenes().activeName();
    // A number without a room leaves SceneName at its earlier value.
    if (std::optional<std::string> scene = roomScene(SelButtonPress)) LoadingScreen::SceneName = *scene;
    engine().scenes().load("0.LoadingScene");
}

}  // namespace game
