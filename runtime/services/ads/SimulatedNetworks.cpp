/*
 * Plays two ad networks and a consent facility on top of one shared SimulatedAds world, which
 * supplies the latency, the load outcomes, the card, the banner strips and the settings. A load
 * waits for the latency, asks the world for its outcome and then hands back an ad or an error.
 * Showing a full-screen ad opens the world's card, and closing that card drives the closing events
 * and the reward. The fallback network must be initialised and have loaded a placement before it
 * can show it. installSimulatedAds ties it together by finding or adding the world and giving the
 * engine's ad platform fresh networks that refer to it.
 */
#include "runtime/services/ads/SimulatedNetworks.h"

#include "runtime/core/Log.h"
#include "runtime/services/ads/AdPlatform.h"

namespace tt::ads {
namespace {

// A full-screen ad of the simulation: shown once, as the card.
template <class Base>
class SimulatedFullScreenAd : public Base, public std::enable_shared_from_this<SimulatedFullScreenAd<Base>> {
public:
    SimulatedFullScreenAd(SimulatedAds& world, std::string kind, std::string adUnit)
        : world_(world), kind_(std::move(kind)), adUnit_(std::move(adUnit)) {}

    // Looks at this ad's own state alone: show() can still fail after a true here, when showError
    // is set or another card is open.
    bool canShowAd() const override { return !shown_ && !destroyed_; }
    // Blocks later shows but leaves a card that is already open alone; its closing callback still
    // runs.
    void destroy() override { destroyed_ = true; }

protected:
    // Opens the card; onClosed runs when the child closes it, just before the closed event.
    bool present(std::function<void()> onClosed) {
        std::optional<std::string> problem;
        if (destroyed_) problem = "The ad was destroyed.";
        else if (shown_) problem = "The ad has already been shown.";
        else if (!world_.settings.showError.empty()) problem = world_.settings.showError;
        // The card's callback holds a shared pointer, so the ad outlives a caller that drops it
        // while the card is open. This needs the ad to be owned by a shared_ptr, as loadFullScreen
        // makes it.
        auto self = this->shared_from_this();
        auto closed = [self, onClosed] {
            if (onClosed) onClosed();
            self->onAdFullScreenContentClosed.raise();
        };
        // The card is tried last, once nothing else stands in the way. A refusal leaves shown_
        // false, so the same ad can be shown again later.
        if (!problem && !world_.openCard("A pretend " + kind_ + " ad\n(" + adUnit_ + ")", closed))
            problem = "Another ad is already showing.";
        if (problem) {
            this->onAdFullScreenContentFailed.raise(AdError{*problem});
            return false;
        }
        // Set before the opened event, so a handler that asks canShowAd() already gets false.
        shown_ = true;
        this->onAdFullScreenContentOpened.raise();
        return true;
    }
    const std::string& adUnit() const { return adUnit_; }

private:
    SimulatedAds& world_;
    std::string kind_;
    std::string adUnit_;
    bool shown_ = false;
    bool destroyed_ = false;
};

class SimulatedInterstitial : public SimulatedFullScreenAd<InterstitialAd> {
public:
    using SimulatedFullScreenAd::SimulatedFullScreenAd;
    void show() override { present({}); }
};

class SimulatedRewarded : public SimulatedFullScreenAd<RewardedAd> {
public:
    using SimulatedFullScreenAd::SimulatedFullScreenAd;
    void show(std::function<void(const Reward&)> onEarned) override {
        // The reward is given when the card closes, before the closed event. A show that fails
        // never reaches this function and earns nothing.
        present([onEarned] {
            if (onEarned) onEarned(Reward{"reward", 1});
        });
    }
};

class SimulatedAppOpen : public SimulatedFullScreenAd<AppOpenAd> {
public:
    using SimulatedFullScreenAd::SimulatedFullScreenAd;
    void show() override {
        // The impression and paid events follow the opened event, and a failed show raises
        // neither.
        if (!present({})) return;
        onAdImpressionRecorded.raise();
        onAdPaid.raise(AdValue{0, "USD"});
    }
    std::string responseInfo() const override { return "simulated app open ad for " + adUnit(); }
};

// A banner strip: on screen while loaded and not hidden.
class SimulatedBanner : public BannerView {
public:
    SimulatedBanner(SimulatedAds& world, std::string adUnit, AdSize size, AdPosition position)
        : world_(world), adUnit_(std::move(adUnit)), strip_(&world.createStrip(size, position)) {}

    void loadAd(const AdRequest&) override {
        // The banner may be freed while the load is pending, and the callback holds a bare `this`.
        // The weak pointer expires together with the banner, so it has to be tested before any
        // member is read.
        std::weak_ptr<bool> alive = alive_;
        world_.afterLatency([this, alive] {
            if (alive.expired() || destroyed_) return;
            if (auto error = world_.loadOutcome(adUnit_)) {
                // A failure is logged without raising an event, and loaded_ keeps its value: a
                // banner that loaded earlier stays on screen when a reload fails.
                Log::info("simulated banner " + adUnit_ + " failed to load: " + error->message);
                return;
            }
            loaded_ = true;
            refresh();
            onBannerAdLoaded.raise();
        });
    }
    void show() override {
        wanted_ = true;
        refresh();
    }
    void hide() override {
        wanted_ = false;
        refresh();
    }
    void destroy() override {
        destroyed_ = true;
        // The strip belongs to the world and may be gone already, so its pointer is checked before
        // use, here and in refresh().
        if (world_.alive(strip_)) strip_->destroy();
    }

private:
    void refresh() {
        if (world_.alive(strip_)) strip_->setActive(loaded_ && wanted_ && !destroyed_);
    }
    SimulatedAds& world_;
    std::string adUnit_;
    GameObject* strip_;
    bool loaded_ = false;
    // Starts true, so a banner appears on loading without a call to show(). After hide() a load
    // still succeeds and raises its event, but the strip stays inactive until show().
    bool wanted_ = true;
    bool destroyed_ = false;
    // Its value is never read; what counts is that it lives exactly as long as the banner.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The outcome is asked for after the latency, so the settings in force at that moment decide, not
// those at the call. The callback gets either a null ad with an error or a new ad without one. The
// strings are captured by copy because the caller's may be gone by then.
template <class Ad, class Sim>
void loadFullScreen(SimulatedAds& world, const std::string& kind, const std::string& adUnit, LoadCallback<Ad> done) {
    world.afterLatency([&world, kind, adUnit, done] {
        if (auto error = world.loadOutcome(adUnit)) {
            done(nullptr, error);
            return;
        }
        done(std::make_shared<Sim>(world, kind, adUnit), std::nullopt);
    });
}

}  // namespace

void SimulatedPrimaryNetwork::initialize(std::function<void()> onComplete) { world_.afterLatency(std::move(onComplete)); }

void SimulatedPrimaryNetwork::runOnMainThread(std::function<void()> fn) { world_.after(0, std::move(fn)); }

void SimulatedPrimaryNetwork::loadInterstitial(const std::string& adUnit, const AdRequest&, LoadCallback<InterstitialAd> done) {
    loadFullScreen<InterstitialAd, SimulatedInterstitial>(world_, "interstitial", adUnit, std::move(done));
}

void SimulatedPrimaryNetwork::loadRewarded(const std::string& adUnit, const AdRequest&, LoadCallback<RewardedAd> done) {
    loadFullScreen<RewardedAd, SimulatedRewarded>(world_, "rewarded", adUnit, std::move(done));
}

void SimulatedPrimaryNetwork::loadAppOpen(const std::string& adUnit, const AdRequest&, LoadCallback<AppOpenAd> done) {
    loadFullScreen<AppOpenAd, SimulatedAppOpen>(world_, "app open", adUnit, std::move(done));
}

std::unique_ptr<BannerView> SimulatedPrimaryNetwork::createBanner(const std::string& adUnit, AdSize size, AdPosition position) {
    return std::make_unique<SimulatedBanner>(world_, adUnit, size, position);
}

void SimulatedFallbackNetwork::initialize(const std::string& gameId, bool, std::shared_ptr<FallbackInitListener> listener) {
    world_.afterLatency([this, gameId, listener] {
        // Checked first, so an empty identifier is reported as such even while the servers are
        // unreachable.
        if (gameId.empty()) {
            listener->onInitializationFailed("No game identifier was given.");
        } else if (!world_.serversReachable()) {
            listener->onInitializationFailed("Network error: the ad servers cannot be reached.");
        } else {
            initialized_ = true;
            listener->onInitializationComplete();
        }
    });
}

void SimulatedFallbackNetwork::load(const std::string& placementId, std::shared_ptr<FallbackLoadListener> listener) {
    world_.afterLatency([this, placementId, listener] {
        std::optional<AdError> error;
        // Tested after the latency, so a load requested before initialisation finished succeeds if
        // it has finished by now.
        if (!initialized_) error = AdError{"The network is not initialised."};
        else error = world_.loadOutcome(placementId);
        if (error) {
            listener->onAdFailedToLoad(placementId, error->message);
            return;
        }
        // Recorded before the listener is told, so it may call show() straight from onAdLoaded.
        // Loading a placement twice still allows one show, since the set holds it once.
        loaded_.insert(placementId);
        listener->onAdLoaded(placementId);
    });
}

void SimulatedFallbackNetwork::show(const std::string& placementId, std::shared_ptr<FallbackShowListener> listener) {
    std::optional<std::string> problem;
    if (!initialized_) problem = "The network is not initialised.";
    else if (!loaded_.count(placementId)) problem = "The placement " + placementId + " is not ready.";
    else if (!world_.settings.showError.empty()) problem = world_.settings.showError;
    auto completed = [placementId, listener] { listener->onShowComplete(placementId, ShowCompletionState::Completed); };
    if (!problem && !world_.openCard("A pretend ad\n(" + placementId + ")", completed)) problem = "Another ad is already showing.";
    if (problem) {
        listener->onShowFailure(placementId, *problem);
        return;
    }
    // One load pays for one show. The failure path returns before this, so a placement whose show
    // failed stays ready for another try.
    loaded_.erase(placementId);
    listener->onShowStart(placementId);
}

// A missing answer reads as 0 and so counts as a no; a stored 1 is the one value that allows ads.
bool SimulatedConsentFacility::canRequestAds() const { return world_.consentStore().getInt(kAnswerKey, 0) == 1; }

void SimulatedConsentFacility::gatherConsent(std::function<void(std::optional<std::string> error)> done) {
    world_.afterLatency([this, done] {
        // Comes before the stored answer, so a configured error is reported even when the question
        // was answered earlier.
        if (!world_.settings.consentError.empty()) {
            done(world_.settings.consentError);
            return;
        }
        // Tests for the key rather than its value: a stored 0 is a real answer, and the dialog
        // does not come up again after a no.
        if (world_.consentStore().hasKey(kAnswerKey)) {
            done(std::nullopt);
            return;
        }
        world_.askConsent([this, done](std::optional<bool> yes) {
            // Without an answer nothing is stored, so the next call asks again. done still gets no
            // error, as it does after a no; callers learn whether ads are allowed from
            // canRequestAds().
            if (yes) {
                Preferences& store = world_.consentStore();
                store.setInt(kAnswerKey, *yes ? 1 : 0);
                store.save();
            }
            done(std::nullopt);
        });
    });
}

// Afterwards canRequestAds() is false and the next gatherConsent() reaches the dialog again,
// unless consentError is set.
void SimulatedConsentFacility::forgetAnswer() {
    Preferences& store = world_.consentStore();
    store.deleteKey(kAnswerKey);
    store.save();
}

void installSimulatedAds(Engine& engine, SimulatedAdSettings settings) {
    SimulatedAds* world = SimulatedAds::of(engine);
    // An existing world is kept and given the new settings, so ads and networks that already refer
    // to it stay valid. The networks below are new on each call, so the fallback starts
    // uninitialised with no placements loaded.
    if (world)
        world->settings = std::move(settings);
    else
        world = static_cast<SimulatedAds*>(&engine.addSystem(Phase::Animation, std::make_unique<SimulatedAds>(std::move(settings))));
    AdPlatform::of(engine).install(std::make_unique<SimulatedPrimaryNetwork>(*world),
                                   std::make_unique<SimulatedFallbackNetwork>(*world),
                                   std::make_unique<SimulatedConsentFacility>(*world));
}

}  // namespace tt::ads
