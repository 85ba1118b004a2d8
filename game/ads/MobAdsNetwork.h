#pragma once
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/ads/AdSettings.h"
#include "game/shell/AdRequests.h"
#include "runtime/core/Component.h"
#include "runtime/services/ads/AdPlatform.h"

namespace tt {
class ComponentRegistry;
}

namespace game {

// The game's single ad manager. It lives on an object of the splash scene, keeps itself through every
// later scene load, and drives the platform's ad networks and consent facility only through their
// interfaces: it decides when to load, show and hide, and keeps the flags below.
class MobAdsNetwork : public tt::Behaviour, public AdRequests {
public:
    static constinit inline tt::Names names{"MobAdsNetwork"};
    static inline MobAdsNetwork* instance = nullptr;
    static inline const std::vector<std::string> TestDeviceIds{"SIMULATOR", ""};

    // Scene field: the notice shown for 2 seconds before an interstitial.
    tt::GameObject* AdPanal = nullptr;
    // Taken from AdSettings::shared() when the manager wakes.
    AdSettings settings;

    bool initialized = false;
    bool isAdLoad = false;
    bool isAdRunning = false;
    bool isAdClosed = false;
    bool isAppOpenRunning = false;
    bool isRewardedAdLoaded = false;
    std::function<void()> successAction;
    std::function<void()> failAction;

    // Held ads, empty until loaded.
    std::array<std::shared_ptr<tt::ads::InterstitialAd>, 3> interstitials;
    std::unique_ptr<tt::ads::BannerView> bannerView;
    std::unique_ptr<tt::ads::BannerView> customBannerView;
    std::shared_ptr<tt::ads::RewardedAd> rewardedAd;
    std::shared_ptr<tt::ads::AppOpenAd> appOpenAd;
    std::string _gameId;

    void InitializeAds();
    void ShowInterstitial() override;
    void DelayForAd();
    // Slot 1, 2 or 3.
    void RequestInterstitial(int slot);
    void RequestBanner();
    void ShowBanner() override;
    void HideBanner() override;
    // The parents' corner: whether a network is configured at all, and asking the consent question again.
    bool hasAdNetwork() const override;
    void askConsentAgain() override;
    void RemoveBanner();
    void RequestCustomBanner();
    void ShowCustomBanner();
    void HideCustomBanner();
    void LoadAppOpenAd();
    void ShowAppOpenAd();
    void CreateAndLoadRewardedAd();
    void ShowRewardedAd();
    void ShowRewardedAd(std::function<void()> Success, std::function<void()> Fail);
    void LoadFallbackInterstitial();
    void ShowFallbackInterstitial();
    void LoadFallbackRewarded();
    void ShowFallbackRewarded();
    void RateUs();

    static void registerType(tt::ComponentRegistry& registry);

protected:
    void awake() override;
    void start() override;
    void onDestroy() override;
    void onApplicationPause(bool paused) override;

private:
    class Relay;
    tt::ads::AdPlatform& platform() const { return tt::ads::AdPlatform::get(); }
    // Ads are requested only while the consent facility allows it.
    bool mayRequestAds(const char* what) const;
    // Wraps a callback so that it does nothing once the manager is gone.
    template <class F>
    auto guarded(F fn);
    void onConsentGathered(const std::optional<std::string>& error);
    void onPrimaryInitialized();
    tt::Routine startUpRoute();
    tt::Routine noticeThenAd(float seconds, int asked);
    void showPanel(bool on);
    void requestBannerView(std::unique_ptr<tt::ads::BannerView>& view, const std::string& adUnit, tt::ads::AdSize size,
                           tt::ads::AdPosition position, std::function<void()> onLoaded);
    // Fallback listener callbacks.
    void fallbackFailed(const std::string& placementId);
    void fallbackShowComplete(const std::string& placementId);

    int noticeAsked_ = 0;  // counts interstitial requests: only the latest notice goes on
    bool duplicate_ = false;
    std::string splashScene_;  // where the manager was made: start-up routes leave only from there
    std::shared_ptr<Relay> relay_;
};

}  // namespace game
