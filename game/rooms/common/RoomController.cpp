/*
 * Takes a room from its opening conversation through play to its close. The intro is a chain in
 * which the end of one tween or typing routine starts the next, finishing with the ok button.
 * Pressing ok clears the conversation away, starts the step cues and hands over to the room's own
 * firstLink(). When the room calls roomClose(), the cues stop, the sticker is awarded and the next
 * button leads back to the selection scene.
 */
#include "game/rooms/common/RoomController.h"

#include "game/shell/AdRequests.h"
#include "game/shell/GameManager.h"
#include "game/shell/Navigation.h"
#include "game/shell/settings/ConfirmationPopup.h"
#include "game/shell/stickers/Stickers.h"
#include "runtime/audio/AudioSource.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"
#include "runtime/text/Language.h"
#include "runtime/text/Script.h"
#include "runtime/tween/Tween.h"
#include "runtime/ui/UIImage.h"
#include "runtime/ui/UIText.h"

namespace game {

using namespace tt;

namespace {
const Handler okbtnHandler{RoomController::names, "okbtn"};
const Handler nextButtonHandler{RoomController::names, "nextButton"};
const Object girlText{RoomController::names, "Text1"};
const Object grandmotherText{RoomController::names, "Text2"};
const Object backdropObject{RoomController::names, "Bg"};
constexpr float kPanelInX = 3.12f;
}  // namespace

namespace {
// A scene without a description logs an error and gets a default intro, so construction still
// completes.
RoomIntro describedIntro(const std::string& scene) {
    if (const RoomDescription* room = roomForScene(scene)) return room->intro;
    Log::error("no room description for \"" + scene + "\" (game/rooms/<room>/room.json)");
    return {};
}
}  // namespace

RoomController::RoomController(const std::string& scene) : intro_(describedIntro(scene)) {}

void RoomController::awake() {
    // beginPlay() and roomClose() use cues_ without a null check, so a room that overrides awake()
    // must still call this one.
    cues_ = &gameObject().add<StepCues>();
    handle(okbtnHandler, [this] { okbtn(); });
    handle(nextButtonHandler, [this] { nextButton(); });
    if (!previousSceneIs("MainMenu")) ads::ShowInterstitial();
}

void RoomController::start() {
    setFixedCameraAspect();
    // The room's values are set first, so the shared settings below win where both touch the same
    // state, such as isDrag.
    resetRoom();
    if (settingsPanel) settingsPanel->setActive(false);
    GameManager::Instance().isDrag = true;
    GameManager::Instance().allScenesNextButtonCheck = false;
    // The last room's close locked the back key for its end screen only.
    ConfirmationPopup::canPressEscape = true;
    GrandMother_text = intro_.grandmotherLine;
    LittleHelper_text = intro_.girlLine;
    startIntro();
}

// The panels slide in, the grandmother's bubble grows, then her line is typed.
void RoomController::startIntro() {
    // All three are checked up front because the nested callbacks dereference them later without
    // another check.
    if (!GMOut || !LHOut || !GM) return;
    tweens::moveX(*GMOut, kPanelInX, 0.7f).ease(Ease::OutBack).onComplete([this] {
        tweens::moveX(*LHOut, -kPanelInX, 0.7f).ease(Ease::OutBack).onComplete([this] {
            tweens::scale(*GM, {-0.5f, 0.5f, 1}, 1).ease(Ease::Linear).onComplete([this] {
                startRoutine(GrandmotherAutoType());
            });
        });
    });
}

// Adds the line, in the player's language, to the named text one letter at a time, waiting
// `interval` after each.
Routine RoomController::typeInto(const ObjectName& textObject, const std::string& line, float interval) {
    // With no text component the waits still run, so the conversation keeps its pace: 40 letters
    // at 0.05 s hold the caller for about 2 s either way.
    GameObject* holder = textObject.find();
    UIText* text = holder ? holder->get<UIText>() : nullptr;
    if (text) text->translate = false;  // what is typed is translated already
    for (const std::string& letter : text::characters(text::translate(line))) {
        if (text) text->appendText(letter);
        co_await wait(interval);
    }
}

Routine RoomController::GrandmotherAutoType() {
    co_await wait(0.5f);
    if (GMVoice) GMVoice->play();
    co_await typeInto(grandmotherText, GrandMother_text, intro_.grandmotherInterval);
    co_await wait(0.3f);
    if (LH) tweens::scale(*LH, {0.5f, 0.5f, 1}, 1).ease(Ease::Linear).onComplete([this] {
        startRoutine(LittleGirlAutoType());
    });
}

Routine RoomController::LittleGirlAutoType() {
    co_await wait(0.5f);
    if (LHVoice) LHVoice->play();
    co_await typeInto(girlText, LittleHelper_text, intro_.girlInterval);
    if (ok) ok->setActive(true);
}

void RoomController::okbtn() {
    if (LH) LH->setLocalScale({0, 0, 0});
    if (GM) GM->setLocalScale({0, 0, 0});
    // Hidden before the slide-out begins, so a second press cannot start another chain and run
    // firstLink() twice.
    if (ok) ok->setActive(false);
    if (!GMOut || !LHOut) return;
    tweens::moveX(*GMOut, intro_.slideOutX, 0.5f).ease(Ease::Linear).onComplete([this] {
        tweens::moveX(*LHOut, -intro_.slideOutX, 0.5f).ease(Ease::Linear).onComplete([this] {
            Log::info("end of conversation");
            GameObject* bg = backdropObject.find();
            UIImage* backdrop = bg ? bg->get<UIImage>() : nullptr;
            // A missing backdrop skips only the fade. Play then begins about 1 s after the press
            // (0.5 + 0.5) instead of about 1.2 s.
            if (!backdrop) {
                beginPlay();
                return;
            }
            tweens::color(*backdrop, {0, 0, 0, 0}, 0.2f).ease(Ease::Linear).onComplete([this] { beginPlay(); });
        });
    });
}

// The cues start with the play, so nothing pulses or points during the intro.
void RoomController::beginPlay() {
    cues_->begin();
    firstLink();
}

void RoomController::roomClose() {
    // Ending the cues first restores the scale of tools they were pulsing and hides the hand and
    // arrow before the closing screen shows.
    cues_->end();
    stickers::award(engine().scenes().activeName());
    if (nextButtonObject) nextButtonObject->setActive(true);
    ConfirmationPopup::canPressEscape = false;
    if (settingsPanel) settingsPanel->setActive(false);
    roomCloseExtras();
}

void RoomController::nextButton() { goThroughLoadingScene("Selection"); }

}  // namespace game
