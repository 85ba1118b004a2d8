/*
 * Answers ad and consent requests when no network is configured. Requests that expect an answer go
 * through later() into one queue owned by the NoAdNetwork system, and frame() runs each once the
 * frame count has passed that of the request. The network and consent objects hold a reference to
 * that system, so installNoAdNetwork() finds or adds it before building them and handing them to
 * the AdPlatform.
 */
#include "runtime/services/ads/NoAdNetwork.h"

#include <memory>

#include "runtime/services/ads/AdPlatform.h"

namespace tt::ads {
namespace {

// Never loads, so never shows.
class NoBanner : public BannerView {
public:
    void loadAd(const AdRequest&) override {}
    void show() override {}
    void hide() override {}
    void destroy() override {}
};

class NoPrimaryNetwork : public PrimaryAdNetwork {
public:
    explicit NoPrimaryNetwork(NoAdNetwork& none) : none_(none) {}

    // Every answer already comes on the main thread, and no request goes anywhere.
    void setRaiseAdEventsOnAppMainThread(bool) override {}
    void setRequestConfiguration(const RequestConfiguration&) override {}
    // There is nothing to set up.
    void initialize(std::function<void()> onComplete) override { none_.later(std::move(onComplete)); }
    void runOnMainThread(std::function<void()> fn) override { none_.later(std::move(fn)); }
    void loadInterstitial(const std::string&, const AdRequest&, LoadCallback<InterstitialAd> done) override { fail(std::move(done)); }
    void loadRewarded(const std::string&, const AdRequest&, LoadCallback<RewardedAd> done) override { fail(std::move(done)); }
    void loadAppOpen(const std::string&, const AdRequest&, LoadCallback<AppOpenAd> done) override { fail(std::move(done)); }
    // The caller gets a usable view, not null, but its onBannerAdLoaded is never raised.
    std::unique_ptr<BannerView> createBanner(const std::string&, AdSize, AdPosition) override { return std::make_unique<NoBanner>(); }

private:
    template <class Ad>
    void fail(LoadCallback<Ad> done) {
        // Captures the callback but not this object, so a queued failure can still run after
        // install() has replaced the network.
        none_.later([done] { done(nullptr, AdError{NoAdNetwork::kMessage}); });
    }
    NoAdNetwork& none_;
};

class NoFallbackNetwork : public FallbackAdNetwork {
public:
    explicit NoFallbackNetwork(NoAdNetwork& none) : none_(none) {}

    bool isInitialized() const override { return false; }
    bool isSupported() const override { return false; }
    void initialize(const std::string&, bool, std::shared_ptr<FallbackInitListener> listener) override {
        none_.later([listener] { listener->onInitializationFailed(NoAdNetwork::kMessage); });
    }
    void load(const std::string& placementId, std::shared_ptr<FallbackLoadListener> listener) override {
        none_.later([placementId, listener] { listener->onAdFailedToLoad(placementId, NoAdNetwork::kMessage); });
    }
    void show(const std::string& placementId, std::shared_ptr<FallbackShowListener> listener) override {
        // The id is copied and the listener shared because both must last until a later frame,
        // after the caller's references may have gone.
        none_.later([placementId, listener] { listener->onShowFailure(placementId, NoAdNetwork::kMessage); });
    }

private:
    NoAdNetwork& none_;
};

// No form is required, and ads may not be requested.
class NoConsentNeeded : public ConsentFacility {
public:
    explicit NoConsentNeeded(NoAdNetwork& none) : none_(none) {}

    bool canRequestAds() const override { return false; }
    void gatherConsent(std::function<void(std::optional<std::string> error)> done) override {
        // No error here does not mean ads are allowed: canRequestAds() stays false, so callers
        // have to ask it as well.
        none_.later([done] { done(std::nullopt); });
    }
    void forgetAnswer() override {}

private:
    NoAdNetwork& none_;
};

}  // namespace

void NoAdNetwork::frame() {
    const std::int64_t now = engine().time().frameCount;
    // Due answers are moved out before any runs, because a callback may call later(), and growing
    // answers_ while erase_if walks it would invalidate the walk.
    std::vector<Answer> due;
    std::erase_if(answers_, [&](Answer& answer) {
        // An answer asked for in frame 10 stays queued while the count is 10 and runs at 11 or
        // after.
        if (answer.askedInFrame >= now) return false;
        due.push_back(std::move(answer));
        return true;
    });
    for (Answer& answer : due) answer.fn();
}

void NoAdNetwork::later(std::function<void()> fn) { answers_.push_back({engine().time().frameCount, std::move(fn)}); }

void installNoAdNetwork(Engine& engine) {
    // Installing again reuses the system, so answers already queued are kept.
    NoAdNetwork* none = NoAdNetwork::of(engine);
    if (!none) none = static_cast<NoAdNetwork*>(&engine.addSystem(Phase::Animation, std::make_unique<NoAdNetwork>()));
    AdPlatform::of(engine).install(std::make_unique<NoPrimaryNetwork>(*none), std::make_unique<NoFallbackNetwork>(*none),
                                   std::make_unique<NoConsentNeeded>(*none));
}

}  // namespace tt::ads
