#pragma once
#include <set>
#include <string>

#include "runtime/services/ads/ConsentFacility.h"
#include "runtime/services/ads/FallbackAdNetwork.h"
#include "runtime/services/ads/PrimaryAdNetwork.h"
#include "runtime/services/ads/SimulatedAds.h"

namespace tt::ads {

// The primary network, simulated: loads answer after the latency as the settings say, full-screen
// ads show as the card, banners as strips.
class SimulatedPrimaryNetwork : public PrimaryAdNetwork {
public:
    explicit SimulatedPrimaryNetwork(SimulatedAds& world) : world_(world) {}

    // What the game asked for, as a real network would keep it.
    bool eventsOnMainThread = false;
    RequestConfiguration requestConfiguration;

    void setRaiseAdEventsOnAppMainThread(bool on) override { eventsOnMainThread = on; }
    void setRequestConfiguration(const RequestConfiguration& configuration) override { requestConfiguration = configuration; }
    void initialize(std::function<void()> onComplete) override;
    void runOnMainThread(std::function<void()> fn) override;
    void loadInterstitial(const std::string& adUnit, const AdRequest& request, LoadCallback<InterstitialAd> done) override;
    void loadRewarded(const std::string& adUnit, const AdRequest& request, LoadCallback<RewardedAd> done) override;
    void loadAppOpen(const std::string& adUnit, const AdRequest& request, LoadCallback<AppOpenAd> done) override;
    std::unique_ptr<BannerView> createBanner(const std::string& adUnit, AdSize size, AdPosition position) override;

private:
    SimulatedAds& world_;
};

// The fallback network, simulated: placements load after the latency and show as the card.
class SimulatedFallbackNetwork : public FallbackAdNetwork {
public:
    explicit SimulatedFallbackNetwork(SimulatedAds& world) : world_(world) {}

    bool isInitialized() const override { return initialized_; }
    bool isSupported() const override { return world_.settings.fallbackSupported; }
    void initialize(const std::string& gameId, bool testMode, std::shared_ptr<FallbackInitListener> listener) override;
    void load(const std::string& placementId, std::shared_ptr<FallbackLoadListener> listener) override;
    void show(const std::string& placementId, std::shared_ptr<FallbackShowListener> listener) override;

private:
    SimulatedAds& world_;
    bool initialized_ = false;
    std::set<std::string> loaded_;
};

// Consent, simulated: asks a grown-up once in a dialog and remembers the answer in its own store.
// Ads may be requested only after a yes.
class SimulatedConsentFacility : public ConsentFacility {
public:
    static constexpr const char* kAnswerKey = "adsAllowed";

    explicit SimulatedConsentFacility(SimulatedAds& world) : world_(world) {}
    bool canRequestAds() const override;
    void gatherConsent(std::function<void(std::optional<std::string> error)> done) override;
    void forgetAnswer() override;

private:
    SimulatedAds& world_;
};

// Adds the simulation to the engine (or gives the one there new settings) and installs its
// networks and consent facility as the engine's ad platform.
void installSimulatedAds(Engine& engine, SimulatedAdSettings settings);

}  // namespace tt::ads
