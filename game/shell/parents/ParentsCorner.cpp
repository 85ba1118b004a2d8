/*
 * Runs the parents' corner from the grown-up gate to the panel and back. Opening first takes the
 * back key from the exit dialog and the home popup, then opens the gate, whose first callback
 * shows the panel. Each button changes a setting through the parents functions and then redraws
 * the values from the store, so the panel keeps no settings of its own. Closing the panel, the
 * gate's second callback and the destruction of this object all give the back key's flags back.
 */
#include "game/shell/parents/ParentsCorner.h"

#include <algorithm>
#include <string>
#include <vector>

#include "game/shell/AdRequests.h"
#include "game/shell/mainmenu/ExitDialog.h"
#include "game/shell/parents/ParentSettings.h"
#include "game/shell/settings/ConfirmationPopup.h"
#include "game/shell/stickers/Stickers.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"
#include "runtime/ui/HoldGate.h"
#include "runtime/ui/UIImage.h"
#include "runtime/ui/UIText.h"

namespace game {

namespace {
const tt::Handler openCornerHandler{ParentsCorner::names, "openCorner"};
const tt::Handler closeCornerHandler{ParentsCorner::names, "closeCorner"};
const tt::Handler languageBackHandler{ParentsCorner::names, "languageBack"};
const tt::Handler languageOnHandler{ParentsCorner::names, "languageOn"};
const tt::Handler musicDownHandler{ParentsCorner::names, "musicDown"};
const tt::Handler musicUpHandler{ParentsCorner::names, "musicUp"};
const tt::Handler soundDownHandler{ParentsCorner::names, "soundDown"};
const tt::Handler soundUpHandler{ParentsCorner::names, "soundUp"};
const tt::Handler askConsentHandler{ParentsCorner::names, "askConsent"};
const tt::Handler startOverHandler{ParentsCorner::names, "startOver"};
const tt::Handler startOverYesHandler{ParentsCorner::names, "startOverYes"};
const tt::Handler startOverNoHandler{ParentsCorner::names, "startOverNo"};

// One press moves a level by exactly one of the fifths that the stored levels are rounded to.
constexpr float kStep = 1.0f / parents::kVolumeSteps;
const char* const kSystemsLanguage = "The system's language";  // the scene's own text of the name

void show(tt::GameObject* o, bool on) {
    if (o) o->setActive(on);
}
}  // namespace

using namespace tt;

void ParentsCorner::awake() {
    handle(openCornerHandler, [this] { openCorner(); });
    handle(closeCornerHandler, [this] { closeCorner(); });
    handle(languageBackHandler, [this] { stepLanguage(-1); });
    handle(languageOnHandler, [this] { stepLanguage(1); });
    handle(musicDownHandler, [this] { stepMusic(-1); });
    handle(musicUpHandler, [this] { stepMusic(1); });
    handle(soundDownHandler, [this] { stepSound(-1); });
    handle(soundUpHandler, [this] { stepSound(1); });
    handle(askConsentHandler, [] { ads::askConsentAgain(); });
    handle(startOverHandler, [this] { askStartOver(true); });
    handle(startOverYesHandler, [this] { startOver(); });
    handle(startOverNoHandler, [this] { askStartOver(false); });
}

// A scene that goes while the corner is up (the start-up route loads the menu again) must not take
// the back key's use with it.
void ParentsCorner::onDestroy() { holdBackKey(false); }

// The waiting gate counts as open too, so a second press on the opening button does not open it
// again.
bool ParentsCorner::isOpen() const { return (panel && panel->activeInHierarchy()) || (gate && gate->isOpen()); }

void ParentsCorner::openCorner() {
    if (!gate) {
        Log::error("ParentsCorner: no grown-up gate, so the corner stays shut");
        return;
    }
    if (isOpen()) return;
    // The key is held before the gate appears, so it is already out of use while the grown-up is
    // being asked.
    holdBackKey(true);
    gate->open([this] { showPanel(); }, [this] { holdBackKey(false); });
}

void ParentsCorner::showPanel() {
    const std::string chosen = parents::chosenLanguage();
    Log::info("parents' corner open: language " + (chosen.empty() ? "of the system" : chosen) + ", music " +
              std::to_string(parents::musicVolume()) + ", sounds " + std::to_string(parents::soundVolume()));
    // Closing the corner leaves the question as it was, so one left unanswered last time is put
    // away here before the panel shows.
    askStartOver(false);
    show(adsRow, ads::hasAdNetwork());
    showValues();
    show(panel, true);
}

void ParentsCorner::closeCorner() {
    show(panel, false);
    holdBackKey(false);
}

// While the corner is up the back key opens neither the exit dialog nor the home popup beneath it;
// both get back what they had when it closes.
void ParentsCorner::holdBackKey(bool hold) {
    // Calls may repeat or come without a partner. A second hold would save the already cleared
    // flags as the old ones, and a release without a hold, as when a never opened corner is
    // destroyed, would write false into both.
    if (hold == keyHeld_) return;
    keyHeld_ = hold;
    if (hold) {
        couldExit_ = std::exchange(ExitDialog::exitcheck, false);
        couldEscape_ = std::exchange(ConfirmationPopup::canPressEscape, false);
    } else {
        ExitDialog::exitcheck = couldExit_;
        ConfirmationPopup::canPressEscape = couldEscape_;
    }
}

void ParentsCorner::stepLanguage(int by) {
    const std::vector<std::string>& choices = parents::languageChoices();
    const auto at = std::find(choices.begin(), choices.end(), parents::chosenLanguage());
    const int count = static_cast<int>(choices.size());
    // Adding the count keeps the index from going negative. With 12 choices, a step back from 0
    // gives (0 - 1 + 12) % 12 = 11, the last language, and a step on from 11 gives 0, the
    // system's. The search always succeeds, because the chosen language is either empty or one of
    // the named codes.
    const int index = (static_cast<int>(at - choices.begin()) + by + count) % count;
    parents::chooseLanguage(choices[static_cast<std::size_t>(index)]);
    showValues();
}

void ParentsCorner::stepMusic(int by) {
    // No range check is needed here: a step up from 1 asks for 1.2 and is stored as 1, a step down
    // from 0 is stored as 0. Rounding also keeps repeated steps from drifting.
    parents::setMusicVolume(parents::musicVolume() + by * kStep);
    showValues();
}

void ParentsCorner::stepSound(int by) {
    parents::setSoundVolume(parents::soundVolume() + by * kStep);
    showValues();
}

void ParentsCorner::showValues() {
    // A language's own name stays as it is written; the system's choice is said in the current one.
    if (languageName) {
        const std::string code = parents::chosenLanguage();
        languageName->translate = code.empty();
        languageName->setText(code.empty() ? kSystemsLanguage : parents::languageName(code));
    }
    if (musicLevel) musicLevel->setFillAmount(parents::musicVolume());
    if (soundLevel) soundLevel->setFillAmount(parents::soundVolume());
}

void ParentsCorner::askStartOver(bool on) { show(startOverQuestion, on); }

void ParentsCorner::startOver() {
    // The selection screen asks for the stickers on every update, so its badges go without being
    // told.
    stickers::clear();
    Log::info("stickers cleared");
    askStartOver(false);
}

}  // namespace game
