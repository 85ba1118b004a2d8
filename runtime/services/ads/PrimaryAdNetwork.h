#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "runtime/core/Event.h"
#include "runtime/services/ads/AdTypes.h"

namespace tt::ads {

// A full-screen ad once loaded: shown at most once, then destroyed by its holder.
class FullScreenAd {
public:
    virtual ~FullScreenAd() = default;
    virtual bool canShowAd() const = 0;
    virtual void destroy() = 0;

    Event<> onAdFullScreenContentOpened;
    Event<> onAdFullScreenContentClosed;
    Event<const AdError&> onAdFullScreenContentFailed;
};

class InterstitialAd : public FullScreenAd {
public:
    virtual void show() = 0;
};

class RewardedAd : public FullScreenAd {
public:
    // onEarned runs when the player has earned the reward, before the ad closes.
    virtual void show(std::function<void(const Reward&)> onEarned) = 0;
};

class AppOpenAd : public FullScreenAd {
public:
    virtual void show() = 0;
    virtual std::string responseInfo() const = 0;

    Event<const AdValue&> onAdPaid;
    Event<> onAdImpressionRecorded;
    Event<> onAdClicked;
};

// A banner on screen over the game. It shows as soon as it has loaded unless hidden.
class BannerView {
public:
    virtual ~BannerView() = default;
    virtual void loadAd(const AdRequest& request) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual void destroy() = 0;

    Event<> onBannerAdLoaded;
};

// Answers a load: an ad, or an error.
template <class Ad>
using LoadCallback = std::function<void(std::shared_ptr<Ad>, std::optional<AdError>)>;

// The primary ad network: banner, interstitial, rewarded and app-open formats.
class PrimaryAdNetwork {
public:
    virtual ~PrimaryAdNetwork() = default;

    // Raise every ad event on the game's main thread.
    virtual void setRaiseAdEventsOnAppMainThread(bool on) = 0;
    virtual void setRequestConfiguration(const RequestConfiguration& configuration) = 0;
    virtual void initialize(std::function<void()> onComplete) = 0;
    // Runs fn on the main thread in the next frame.
    virtual void runOnMainThread(std::function<void()> fn) = 0;

    virtual void loadInterstitial(const std::string& adUnit, const AdRequest& request, LoadCallback<InterstitialAd> done) = 0;
    virtual void loadRewarded(const std::string& adUnit, const AdRequest& request, LoadCallback<RewardedAd> done) = 0;
    virtual void loadAppOpen(const std::string& adUnit, const AdRequest& request, LoadCallback<AppOpenAd> done) = 0;
    virtual std::unique_ptr<BannerView> createBanner(const std::string& adUnit, AdSize size, AdPosition position) = 0;
};

}  // namespace tt::ads
