/*
 * Queues delayed answers and shows the screens that the simulated networks share. Callbacks given
 * to after() wait in timers_ until frame() finds them due. The card and the dialog are built on
 * first use under the persistent scene, then shown and hidden again; closing one hides it and
 * takes its callbacks out of the members before calling them. Objects built here are listed in
 * objects_ until objectDestroyed() removes them, so a raw pointer can be checked with alive()
 * before use.
 */
#include "runtime/services/ads/SimulatedAds.h"

#include <algorithm>

#include "runtime/core/Scene.h"
#include "runtime/input/Input.h"
#include "runtime/render/Camera.h"
#include "runtime/services/Application.h"
#include "runtime/services/ads/AdScreens.h"
#include "runtime/ui/HoldGate.h"
#include "runtime/ui/UIText.h"

namespace tt::ads {
namespace {

constexpr float kDefaultAspect = 1.7708334f;

// The two ends answer without a draw, so the random sequence advances only for shares between 0
// and 1. With fill 0.25, a draw of 0.2 brings an ad and a draw of 0.25 does not.
bool filled(std::mt19937& rng, float fill) {
    if (fill >= 1) return true;
    if (fill <= 0) return false;
    return std::uniform_real_distribution<float>(0, 1)(rng) < fill;
}

}  // namespace

void SimulatedAds::frame() {
    const Time& t = engine().time();
    // Due timers are collected first and run last: a callback may call after(), which grows
    // timers_ and must not do so during the walk over it.
    std::vector<Timer> due;
    std::erase_if(timers_, [&](Timer& timer) {
        // The frame test holds back even a zero delay until a later frame; 1e-9 forgives rounding
        // in the time.
        if (timer.askedInFrame >= t.frameCount || timer.due > t.unscaledTime + 1e-9) return false;
        due.push_back(std::move(timer));
        return true;
    });
    // Equal due times run in the order they were asked for.
    std::sort(due.begin(), due.end(), [](const Timer& a, const Timer& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (Timer& timer : due) timer.fn();
}

// Clearing the pointers makes the next card() or dialog() build a new screen instead of using a
// dead one.
void SimulatedAds::objectDestroyed(GameObject& object) {
    objects_.erase(&object);
    if (&object == card_) card_ = nullptr;
    if (&object == dialog_) dialog_ = nullptr;
}

// A negative delay counts as zero: asked for at time 10 with -1, fn is due at 10.
void SimulatedAds::after(float seconds, std::function<void()> fn) {
    const Time& t = engine().time();
    timers_.push_back({t.unscaledTime + std::max(0.0f, seconds), nextOrder_++, t.frameCount, std::move(fn)});
}

bool SimulatedAds::serversReachable() const { return settings.reachable && Application::get().internetReachable; }

// The fill draw comes last, so a load that fails for another reason uses up no random number. With
// a loadError and failingUnits {"a"}, unit "a" gets that error while "b" goes on to the draw.
std::optional<AdError> SimulatedAds::loadOutcome(const std::string& unit) {
    if (!serversReachable())
        return AdError{"Network error: the ad servers cannot be reached."};
    const auto& failing = settings.failingUnits;
    if (!settings.loadError.empty() && (failing.empty() || std::find(failing.begin(), failing.end(), unit) != failing.end()))
        return AdError{settings.loadError};
    if (!filled(rng_, settings.fill)) return AdError{"No fill."};
    return std::nullopt;
}

// Registers the whole tree as it stands now; children added later are not known to alive().
GameObject& SimulatedAds::keep(GameObject& root) {
    objects_.insert(&root);
    for (const auto& child : root.children()) keep(*child);
    return root;
}

GameObject& SimulatedAds::card() {
    if (!card_) {
        card_ = &keep(buildAdCard(engine().scenes().persistent()));
        card_->get<Behaviour>()->handle("close", [this] { closeCard(); });
    }
    return *card_;
}

GameObject& SimulatedAds::dialog() {
    if (!dialog_) {
        dialog_ = &keep(buildConsentDialog(engine().scenes().persistent()));
        auto* screen = dialog_->get<Behaviour>();
        screen->handle("yes", [this] { answerConsent(true); });
        screen->handle("no", [this] { answerConsent(false); });
    }
    return *dialog_;
}

// A full-screen ad covers the app as a real one does: the app is paused under it, and the back key
// closes it (a phone's back on a closable ad) instead of reaching the game.
bool SimulatedAds::openCard(const std::string& text, std::function<void()> onClosed) {
    if (cardShowing()) return false;
    GameObject& c = card();
    c.findChild("card/text")->get<UIText>()->setText(text);
    onCardClosed_ = std::move(onClosed);
    c.setActive(true);
    // The taker captures this, so it tests the weak pointer before anything else. It is not
    // withdrawn when the card closes; it then answers false.
    std::weak_ptr<bool> alive = alive_;
    Input::get().setBackKeyTaker([this, alive] {
        if (alive.expired() || !cardShowing()) return false;
        closeCard();
        return true;
    });
    Application::get().setCovered(true);
    return true;
}

bool SimulatedAds::cardShowing() const { return card_ && card_->activeSelf(); }

void SimulatedAds::closeCard() {
    if (!cardShowing()) return;
    card_->setActive(false);
    // Moving leaves the member in an unspecified state, hence the explicit clearing.
    auto closed = std::move(onCardClosed_);
    onCardClosed_ = nullptr;
    // The ad says it closed before the app comes back, so the return is known as the end of an ad.
    if (closed) closed();
    Application::get().setCovered(false);
}

// Askers share one dialog: those who come while it is up only join the list and get the same
// answer.
void SimulatedAds::askConsent(std::function<void(std::optional<bool>)> answered) {
    waitingForConsent_.push_back(std::move(answered));
    GameObject& d = dialog();
    if (d.activeSelf()) return;
    d.setActive(true);
    d.findChild("gate")->get<HoldGate>()->open({}, [this] { answerConsent(std::nullopt); });
}

bool SimulatedAds::consentDialogShowing() const { return dialog_ && dialog_->activeSelf(); }

void SimulatedAds::answerConsent(std::optional<bool> yes) {
    if (!consentDialogShowing()) return;
    dialog_->setActive(false);
    // The list is emptied before the calls, so a callback that asks again joins a new list and
    // reopens the dialog.
    auto waiting = std::move(waitingForConsent_);
    waitingForConsent_.clear();
    for (auto& answered : waiting) answered(yes);
}

// The folder is worked out on each call so that changed settings count; a different folder
// replaces the store, which ends references handed out before. With the shared file in "/data",
// the default is "/data/ad-consent".
Preferences& SimulatedAds::consentStore() {
    std::filesystem::path folder = settings.consentFolder;
    if (folder.empty()) {
        std::filesystem::path shared = Preferences::shared().file().parent_path();
        if (!shared.empty()) folder = shared / "ad-consent";
    }
    if (!consentStore_ || folder != consentStoreFolder_) {
        consentStore_ = std::make_unique<Preferences>(folder);
        consentStoreFolder_ = folder;
    }
    return *consentStore_;
}

GameObject& SimulatedAds::createStrip(AdSize size, AdPosition position) {
    const Camera* camera = Camera::main();
    // Without a main camera the strip is laid out for kDefaultAspect.
    return keep(buildBannerStrip(engine().scenes().persistent(), size, position, camera ? camera->aspect : kDefaultAspect));
}

}  // namespace tt::ads
