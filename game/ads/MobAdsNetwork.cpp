/*
 * Runs the game's ads: it asks for consent, starts a primary and a fallback network, keeps ads
 * loaded and shows them on request. awake claims the single instance and binds the named
 * operations, start gathers consent, and InitializeAds begins the networks and the route from the
 * splash to the main menu. Network answers come back through guarded callbacks or the Relay, so
 * they do nothing once the manager is gone. The flags isAdRunning and isAdClosed tie the
 * full-screen ads to onApplicationPause, which must not put an app open ad on top of another ad's
 * end.
 */
#include "game/ads/MobAdsNetwork.h"

#include <exception>

#include "game/shell/LoadingScreen.h"
#include "game/shell/Navigation.h"
#include "runtime/content/ComponentRegistry.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"
#include "runtime/core/Scene.h"
#include "runtime/services/Application.h"
#include "runtime/services/Preferences.h"
#include "runtime/services/ads/NoAdNetwork.h"

namespace game {

using tt::Log;
using namespace tt::ads;

// Hears the fallback network for the manager, and tells every pending answer whether the manager is still there.
class MobAdsNetwork::Relay : public FallbackInitListener, public FallbackLoadListener, public FallbackShowListener {
public:
    explicit Relay(MobAdsNetwork& owner) : owner(&owner) {}
    // Set to null by onDestroy. The networks may still hold the relay then, so each callback tests
    // this before it acts.
    MobAdsNetwork* owner;

    void onInitializationComplete() override {
        if (!owner) return;
        // The fallback placements can be requested as soon as that network is ready, without
        // waiting for the primary one.
        owner->LoadFallbackInterstitial();
        owner->LoadFallbackRewarded();
        Log::info("Fallback network initialisation complete.");
    }
    void onInitializationFailed(const std::string& message) override {
        if (owner) Log::error("Fallback network initialisation failed: " + message);
    }
    void onAdLoaded(const std::string& placementId) override {
        if (owner) Log::info("Fallback placement loaded: " + placementId);
    }
    void onAdFailedToLoad(const std::string& placementId, const std::string& message) override {
        if (!owner) return;
        Log::error("Fallback placement " + placementId + " failed to load: " + message);
        owner->fallbackFailed(placementId);
    }
    void onShowFailure(const std::string& placementId, const std::string& message) override {
        if (!owner) return;
        // Cleared here and not in fallbackFailed, because that method also handles failed loads,
        // during which another ad may be on screen.
        owner->isAdRunning = false;
        Log::error("Fallback placement " + placementId + " failed to show: " + message);
        owner->fallbackFailed(placementId);
    }
    void onShowStart(const std::string& placementId) override {
        if (!owner) return;
        owner->isAdRunning = true;
        Log::info("Fallback placement " + placementId + " show started.");
    }
    void onShowClick(const std::string& placementId) override {
        if (owner) Log::info("Fallback placement " + placementId + " was clicked.");
    }
    void onShowComplete(const std::string& placementId, ShowCompletionState) override {
        if (!owner) return;
        // The completion state is not passed on, so a skipped ad and a finished one are treated
        // alike.
        owner->fallbackShowComplete(placementId);
        Log::info("Fallback placement " + placementId + " show completed.");
    }
};

// Wraps a callback so that it runs only while the manager exists. The wrapper holds a weak
// pointer, so a network that keeps the callback does not keep the relay alive. Callbacks that use
// this and are handed to a network should go through here. relay_ must be set first, or the
// wrapped function is silently skipped.
template <class F>
auto MobAdsNetwork::guarded(F fn) {
    std::weak_ptr<Relay> relay = relay_;
    return [relay, fn](auto&&... args) {
        auto r = relay.lock();
        if (r && r->owner) fn(std::forward<decltype(args)>(args)...);
    };
}

namespace {
// Operations other objects call by name.
const tt::Handler initializeAdsHandler{MobAdsNetwork::names, "InitializeAds"};
const tt::Handler showInterstitialHandler{MobAdsNetwork::names, "ShowInterstitial"};
const tt::Handler showBannerHandler{MobAdsNetwork::names, "ShowBanner"};
const tt::Handler hideBannerHandler{MobAdsNetwork::names, "HideBanner"};
const tt::Handler removeBannerHandler{MobAdsNetwork::names, "RemoveBanner"};
const tt::Handler requestCustomBannerHandler{MobAdsNetwork::names, "RequestCustomBanner"};
const tt::Handler showCustomBannerHandler{MobAdsNetwork::names, "ShowCustomBanner"};
const tt::Handler hideCustomBannerHandler{MobAdsNetwork::names, "HideCustomBanner"};
const tt::Handler loadAppOpenAdHandler{MobAdsNetwork::names, "LoadAppOpenAd"};
const tt::Handler showAppOpenAdHandler{MobAdsNetwork::names, "ShowAppOpenAd"};
const tt::Handler createAndLoadRewardedAdHandler{MobAdsNetwork::names, "CreateAndLoadRewardedAd"};
const tt::Handler showRewardedAdHandler{MobAdsNetwork::names, "ShowRewardedAd"};
const tt::Handler loadFallbackInterstitialHandler{MobAdsNetwork::names, "LoadFallbackInterstitial"};
const tt::Handler showFallbackInterstitialHandler{MobAdsNetwork::names, "ShowFallbackInterstitial"};
const tt::Handler loadFallbackRewardedHandler{MobAdsNetwork::names, "LoadFallbackRewarded"};
const tt::Handler showFallbackRewardedHandler{MobAdsNetwork::names, "ShowFallbackRewarded"};
const tt::Handler rateUsHandler{MobAdsNetwork::names, "RateUs"};

// A load can also end with neither an ad nor an error; the log then says "no ad".
std::string messageOf(const std::optional<AdError>& error) { return error ? error->message : "no ad"; }
}  // namespace

// AdPanal is the one member a scene file sets; the other settings come from AdSettings.
void MobAdsNetwork::registerType(tt::ComponentRegistry& registry) {
    registry.add<MobAdsNetwork>("MobAdsNetwork").field("AdPanal", &MobAdsNetwork::AdPanal);
}

void MobAdsNetwork::awake() {
    if (instance && instance != this) {
        // The second manager marks itself before it asks to be destroyed. start and
        // onApplicationPause test the mark, so a duplicate does not gather consent or show ads.
        duplicate_ = true;
        gameObject().destroy();
        return;
    }
    instance = this;
    answerer = this;
    // Remembered so that startUpRoute can tell later whether the player is still on this scene.
    if (tt::Scene* scene = gameObject().scene()) splashScene_ = scene->name();
    // A copy is taken, so a settings file read after this point does not reach this manager.
    // ShowBanner and HideBanner change the copy, not the shared settings.
    settings = AdSettings::shared();
    // Created before start runs, because guarded and the fallback network both need it.
    relay_ = std::make_shared<Relay>(*this);
    // Pairs each handler with its method. The cast picks the ShowRewardedAd overload without
    // arguments, since the plain name would be ambiguous.
    const std::vector<std::pair<const tt::Handler*, void (MobAdsNetwork::*)()>> operations = {
        {&initializeAdsHandler, &MobAdsNetwork::InitializeAds},
        {&showInterstitialHandler, &MobAdsNetwork::ShowInterstitial},
        {&showBannerHandler, &MobAdsNetwork::ShowBanner},
        {&hideBannerHandler, &MobAdsNetwork::HideBanner},
        {&removeBannerHandler, &MobAdsNetwork::RemoveBanner},
        {&requestCustomBannerHandler, &MobAdsNetwork::RequestCustomBanner},
        {&showCustomBannerHandler, &MobAdsNetwork::ShowCustomBanner},
        {&hideCustomBannerHandler, &MobAdsNetwork::HideCustomBanner},
        {&loadAppOpenAdHandler, &MobAdsNetwork::LoadAppOpenAd},
        {&showAppOpenAdHandler, &MobAdsNetwork::ShowAppOpenAd},
        {&createAndLoadRewardedAdHandler, &MobAdsNetwork::CreateAndLoadRewardedAd},
        {&showRewardedAdHandler, static_cast<void (MobAdsNetwork::*)()>(&MobAdsNetwork::ShowRewardedAd)},
        {&loadFallbackInterstitialHandler, &MobAdsNetwork::LoadFallbackInterstitial},
        {&showFallbackInterstitialHandler, &MobAdsNetwork::ShowFallbackInterstitial},
        {&loadFallbackRewardedHandler, &MobAdsNetwork::LoadFallbackRewarded},
        {&showFallbackRewardedHandler, &MobAdsNetwork::ShowFallbackRewarded},
        {&rateUsHandler, &MobAdsNetwork::RateUs},
    };
    // The method pointer is copied into the lambda, because the list is gone by the time a handler
    // is called.
    for (const auto& [handler, op] : operations) handle(*handler, [this, op = op] { (this->*op)(); });
}

void MobAdsNetwork::start() {
    if (duplicate_) return;
    if (gameObject().parent())
        Log::warning("MobAdsNetwork on \"" + gameObject().path() + "\" is not on a root object, so it ends with its scene");
    gameObject().dontDestroyOnLoad();
    ConsentFacility& consent = platform().consent();
    // If ads may already be requested, the networks start now instead of waiting for the answer
    // gathered below.
    if (consent.canRequestAds()) InitializeAds();
    consent.gatherConsent(guarded([this](const std::optional<std::string>& error) { onConsentGathered(error); }));
}

// Each pointer is cleared only if it points to this object, so a destroyed duplicate does not
// unhook the manager in use. A duplicate has no relay, because awake returned before making one.
void MobAdsNetwork::onDestroy() {
    if (instance == this) instance = nullptr;
    if (answerer == this) answerer = nullptr;
    if (relay_) relay_->owner = nullptr;
}

// True when no NoAdNetwork is found for the engine.
bool MobAdsNetwork::hasAdNetwork() const { return !tt::ads::NoAdNetwork::of(tt::engine()); }

// A parent who changed their mind: the question comes again, and a yes starts the networks.
void MobAdsNetwork::askConsentAgain() {
    ConsentFacility& consent = platform().consent();
    // The old answer is dropped first, so that the gathering starts without it.
    consent.forgetAnswer();
    consent.gatherConsent(guarded([this](const std::optional<std::string>& error) {
        if (error) Log::error("Failed to gather consent with error: " + *error);
        // The initialized test keeps a repeated yes from starting networks that already run.
        if (platform().consent().canRequestAds() && !initialized) InitializeAds();
    }));
}

// An error is logged and stored, but it does not decide alone: canRequestAds is still asked, and
// if it says yes the ads start despite the error. Without permission the route to the main menu is
// started here, because InitializeAds, which otherwise starts it, is skipped.
void MobAdsNetwork::onConsentGathered(const std::optional<std::string>& error) {
    if (error) {
        Log::error("Failed to gather consent with error: " + *error);
        tt::Preferences& prefs = tt::Preferences::shared();
        prefs.setInt("Consent", 0);
        prefs.save();
    } else {
        Log::info("Consent has been updated.");
    }
    if (platform().consent().canRequestAds())
        InitializeAds();
    else
        startRoutine(startUpRoute());
}

// Leaves the splash for the main menu, unless the player is already past the splash (an earlier route took them).
tt::Routine MobAdsNetwork::startUpRoute() {
    // Counted in real time, so a time scale of 0 does not hold the player on the splash. The
    // active scene is read after the wait, since it may have changed meanwhile.
    co_await tt::waitRealtime(3);
    const std::string& active = tt::engine().scenes().activeName();
    if (active != splashScene_) {
        Log::info("start-up route: \"" + active + "\" is already up; not loading \"MainMenu\" again");
        co_return;
    }
    // Set before the load call, so the name is in place by the time the next scene begins.
    LoadingScreen::PreviousScene = "MainMenu";
    tt::engine().scenes().load("MainMenu");
}

// Asked before each request to a network, so a withdrawn consent takes effect at the next one. The
// word passed in just completes the log line: "banner" gives "no banner requested".
bool MobAdsNetwork::mayRequestAds(const char* what) const {
    if (platform().consent().canRequestAds()) return true;
    Log::info(std::string("ads may not be requested: no ") + what + " requested");
    return false;
}

void MobAdsNetwork::InitializeAds() {
    PrimaryAdNetwork& primary = platform().primary();
    // Asks for ad events on the main thread, where the handlers below change scene objects and
    // flags.
    primary.setRaiseAdEventsOnAppMainThread(true);
    primary.setRequestConfiguration({true, TestDeviceIds});
    // Guarded twice: the manager may go away before the network answers, or between that answer
    // and the step on the main thread.
    primary.initialize(guarded([this] { platform().primary().runOnMainThread(guarded([this] { onPrimaryInitialized(); })); }));
    _gameId = settings.FallbackIdAndroid;
    FallbackAdNetwork& fallback = platform().fallback();
    // A fallback network that already runs or is not supported is left alone. Its answers go to
    // the relay, which loads both placements on success.
    if (!fallback.isInitialized() && fallback.isSupported()) fallback.initialize(_gameId, settings.TestMode, relay_);
    // Started without waiting for either network, so a slow or failed start does not keep the
    // player on the splash.
    startRoutine(startUpRoute());
}

// Sets the flag askConsentAgain relies on, then makes the first request of each kind. Later
// requests come mostly from the close and failure paths.
void MobAdsNetwork::onPrimaryInitialized() {
    initialized = true;
    RequestBanner();
    RequestCustomBanner();
    for (int slot = 1; slot <= 3; ++slot) RequestInterstitial(slot);
    CreateAndLoadRewardedAd();
    LoadAppOpenAd();
}

// The panel is optional; without one the ads run with no notice.
void MobAdsNetwork::showPanel(bool on) {
    if (AdPanal) AdPanal->setActive(on);
}

// Slots count from 1 and the array from 0, so slot 2 is interstitials[1]; numbers outside 1 to 3
// are ignored. The held ad is dropped before consent is asked, so a refusal leaves the slot empty.
void MobAdsNetwork::RequestInterstitial(int slot) {
    if (slot < 1 || slot > 3) return;
    auto& held = interstitials[static_cast<std::size_t>(slot - 1)];
    if (held) {
        held->destroy();
        held.reset();
    }
    if (!mayRequestAds("interstitial")) return;
    const std::string& unit = slot == 1 ? settings.Main_Interstitial1 : slot == 2 ? settings.Main_Interstitial2 : settings.Main_Interstitial3;
    const std::string n = std::to_string(slot);
    // After a close the notice goes away and the same slot is loaded again. isAdClosed tells
    // onApplicationPause that the coming return belongs to this ad.
    auto closed = [this, slot, n] {
        Log::info("Interstitial ad" + n + " full screen content closed.");
        isAdLoad = false;
        showPanel(false);
        RequestInterstitial(slot);
        isAdRunning = false;
        isAdClosed = true;
    };
    platform().primary().loadInterstitial(unit, AdRequest{}, guarded([this, slot, n, closed](std::shared_ptr<InterstitialAd> ad, std::optional<AdError> error) {
        // A missing ad counts as a failure even without an error. The slot is not asked for again
        // here, so a dead connection causes no loop of requests.
        if (!ad || error) {
            isAdRunning = false;
            Log::error("interstitial ad" + n + " failed to load an ad with error : " + messageOf(error));
            isAdLoad = false;
            return;
        }
        Log::info("Interstitial ad" + n + " loaded with response : ");
        auto& slotAd = interstitials[static_cast<std::size_t>(slot - 1)];
        if (slotAd && slotAd != ad) slotAd->destroy();  // an earlier request answered first
        slotAd = ad;
        // One flag for the three slots and the fallback: it says that some ad may be there, not
        // which. DelayForAd therefore asks the ads themselves.
        isAdLoad = true;
        ad->onAdFullScreenContentClosed.subscribe(guarded(closed));
        // Once per loaded ad: an ad shown again after a failed show tells each thing once.
        ad->onAdFullScreenContentOpened.subscribe(guarded([this] {
            isAdRunning = true;
            Log::info("Interstitial opened.");
        }));
        ad->onAdFullScreenContentFailed.subscribe(guarded([this](const AdError& e) {
            isAdRunning = false;
            Log::error("Interstitial failed with error : " + e.message);
            showPanel(false);  // no close will come to put the notice away
        }));
    }));
}

void MobAdsNetwork::ShowInterstitial() {
    // Raised before the early returns, so a request that shows nothing also ends a pending notice.
    ++noticeAsked_;  // a pending notice gives way to this request
    if (tt::Application::get().internetReachable) {
        bool slotReady = false;
        for (const auto& ad : interstitials) slotReady = slotReady || (ad && ad->canShowAd());
        // The flag is raised here but not lowered: online, with no slot ready and no fallback
        // running, it keeps its earlier value. Being offline clears it.
        if (slotReady || platform().fallback().isInitialized()) isAdLoad = true;
    } else {
        isAdLoad = false;
    }
    if (previousSceneIs("MainMenu")) return;
    if (!isAdLoad) {
        showPanel(false);
        return;
    }
    // The routine gets the count as it is now and gives up once the member has moved on.
    startRoutine(noticeThenAd(2, noticeAsked_));
}

// The notice counts down in scaled time and shows only while that time runs: under the home popup or
// the open settings menu (time scale 0) it steps aside, so what is on top is what takes the touch,
// and it comes back when the game goes on. A later request (the menu opened by the home popup's yes)
// takes over from a pending one, so one ad follows.
tt::Routine MobAdsNetwork::noticeThenAd(float seconds, int asked) {
    const tt::Time& time = tt::engine().time();
    // A request at game time 10 is due at 12. If the game stops at 10.5, the remaining 1.5 seconds
    // are counted after it goes on. time is a reference, so the loop sees the current values each
    // frame.
    const double due = time.time + seconds;
    for (;;) {
        // Tested first after each frame, so an overtaken routine leaves without touching the panel
        // that the newer one controls.
        if (asked != noticeAsked_) co_return;
        const bool running = time.timeScale > 0 && !time.appPaused;
        showPanel(running);
        // The small tolerance absorbs rounding in the summed frame times, which could otherwise
        // cost one more frame.
        if (time.time >= due - 1e-9) break;
        co_await tt::nextFrame();
    }
    DelayForAd();
}

// Shows the first slot that is ready, in the order 1, 2, 3, and returns; that slot is loaded again
// when its ad closes. The fallback network is used when no slot is ready.
void MobAdsNetwork::DelayForAd() {
    try {
        for (const auto& ad : interstitials) {
            if (!ad || !ad->canShowAd()) continue;
            ad->show();
            return;
        }
        FallbackAdNetwork& fallback = platform().fallback();
        if (fallback.isInitialized()) {
            // Marked before the show, so the app's return from this ad is not answered with an app
            // open ad.
            isAdClosed = true;
            fallback.show(settings.InterstitialPlacementId, relay_);
        } else {
            // With nothing to show, the notice is put away and the fallback placement is requested
            // for the next time.
            showPanel(false);
            isAdLoad = false;
            LoadFallbackInterstitial();
        }
        // Reached only when no slot could be shown, so the three are requested anew, even if the
        // fallback has just taken over.
        for (int slot = 1; slot <= 3; ++slot) RequestInterstitial(slot);
    } catch (const std::exception& e) {
        Log::error(e.what());
    }
}

// Shared by both banners; view is a reference to the member that holds the banner. The old one is
// destroyed first, so a refused request leaves the member empty.
void MobAdsNetwork::requestBannerView(std::unique_ptr<BannerView>& view, const std::string& adUnit, AdSize size,
                                      AdPosition position, std::function<void()> onLoaded) {
    if (view) {
        view->destroy();
        view.reset();
    }
    if (!mayRequestAds("banner")) return;
    view = platform().primary().createBanner(adUnit, size, position);
    // Subscribed before the load starts, so a quick answer is not missed.
    view->onBannerAdLoaded.subscribe(guarded(std::move(onLoaded)));
    view->loadAd(AdRequest{});
}

void MobAdsNetwork::RequestBanner() {
    AdSize size = settings._bannerType == AdSizes::Banner ? AdSize::Banner : AdSize::SmartBanner;
    requestBannerView(bannerView, settings.Main_Banner, size, settings._bannerPosition, [this] {
        // The status is read when the banner arrives, not when it was requested, so a HideBanner
        // made during loading is respected.
        if (settings.statusOfBanner != BannerStatus::Hide)
            ShowBanner();
        else if (bannerView)
            bannerView->hide();
    });
}

void MobAdsNetwork::ShowBanner() {
    // Stored before the banner is looked at: if one has to be requested, its load callback finds
    // Show and displays it.
    settings.statusOfBanner = BannerStatus::Show;
    if (bannerView)
        bannerView->show();
    else
        RequestBanner();
}

void MobAdsNetwork::HideBanner() {
    // Remembered even without a banner, so one that loads later stays hidden.
    settings.statusOfBanner = BannerStatus::Hide;
    if (bannerView) bannerView->hide();
}

// Leaves the status as it was. A later ShowBanner finds no banner and requests a new one.
void MobAdsNetwork::RemoveBanner() {
    try {
        if (bannerView) bannerView->destroy();
        bannerView.reset();
    } catch (const std::exception& e) {
        Log::error(e.what());
    }
}

// Works like RequestBanner but with its own view, unit, position and status, and with a fixed
// medium rectangle size, so the two banners can be shown and hidden independently.
void MobAdsNetwork::RequestCustomBanner() {
    requestBannerView(customBannerView, settings.Main_Custom_Banner, AdSize::MediumRectangle, settings._customBannerPosition, [this] {
        if (settings.statusOfCustomBanner != BannerStatus::Hide)
            ShowCustomBanner();
        else if (customBannerView)
            customBannerView->hide();
    });
}

void MobAdsNetwork::ShowCustomBanner() {
    settings.statusOfCustomBanner = BannerStatus::Show;
    if (customBannerView)
        customBannerView->show();
    else
        RequestCustomBanner();
}

void MobAdsNetwork::HideCustomBanner() {
    settings.statusOfCustomBanner = BannerStatus::Hide;
    if (customBannerView) customBannerView->hide();
}

// Replaces the held rewarded ad. isRewardedAdLoaded is not changed until the network answers, so
// after a close it can be true while rewardedAd is empty; ShowRewardedAd tests both for that
// reason.
void MobAdsNetwork::CreateAndLoadRewardedAd() {
    if (rewardedAd) {
        rewardedAd->destroy();
        rewardedAd.reset();
    }
    if (!mayRequestAds("rewarded ad")) return;
    platform().primary().loadRewarded(settings.Main_Rewarded, AdRequest{}, guarded([this](std::shared_ptr<RewardedAd> ad, std::optional<AdError> error) {
        if (!ad || error) {
            isAdRunning = false;
            Log::error("Rewarded ad failed to load an ad with error : " + messageOf(error));
            isRewardedAdLoaded = false;
            return;
        }
        Log::info("Rewarded ad loaded with response : ");
        rewardedAd = ad;
        isRewardedAdLoaded = true;
        ad->onAdFullScreenContentClosed.subscribe(guarded([this] {
            // A shown ad is used up, so the next one is requested as soon as this one closes.
            CreateAndLoadRewardedAd();
            Log::info("Rewarded ad full screen content closed.");
            isAdRunning = false;
            isAdClosed = true;
        }));
        ad->onAdFullScreenContentOpened.subscribe(guarded([this] {
            isAdRunning = true;
            Log::info("Rewarded opened.");
        }));
        ad->onAdFullScreenContentFailed.subscribe(guarded([this](const AdError& e) {
            isAdRunning = false;
            Log::error("Rewarded failed  with error : " + e.message);
        }));
    }));
}

// Stores both actions in members because the fallback network's answers arrive later through the
// relay, without a way to carry them along. A new call replaces the actions of the one before.
void MobAdsNetwork::ShowRewardedAd(std::function<void()> Success, std::function<void()> Fail) {
    try {
        successAction = std::move(Success);
        failAction = std::move(Fail);
        if (isRewardedAdLoaded) {
            if (!rewardedAd) {
                Log::error("Rewarded ad is not held: it is being loaded again.");
                return;
            }
            // Success is called by the reward, not by the close, so leaving the ad early without a
            // reward does not count. The action is read from the member at that moment.
            if (rewardedAd->canShowAd()) rewardedAd->show(guarded([this](const Reward&) {
                if (successAction) successAction();
            }));
        } else if (platform().fallback().isInitialized()) {
            isAdClosed = true;
            platform().fallback().show(settings.RewardedPlacementId, relay_);
        } else {
            // Without an ad from either network the caller hears of the failure at once, and a
            // load is started for the next attempt.
            if (failAction) failAction();
            CreateAndLoadRewardedAd();
        }
    } catch (const std::exception& e) {
        Log::error(e.what());
    }
}

// The overload behind the named operation: the reward has no effect, the stored actions stay as
// they are and the fallback network is not tried.
void MobAdsNetwork::ShowRewardedAd() {
    if (rewardedAd && rewardedAd->canShowAd())
        rewardedAd->show([](const Reward&) {});
    else
        CreateAndLoadRewardedAd();
}

// The parameters are taken by value, so the stored actions are copied before they are moved back
// into the same members.
void MobAdsNetwork::ShowFallbackRewarded() { ShowRewardedAd(successAction, failAction); }

// Called when the fallback network is ready, after a completed show, and when DelayForAd finds
// nothing to show. Consent is asked again each time.
void MobAdsNetwork::LoadFallbackInterstitial() {
    if (mayRequestAds("fallback interstitial")) platform().fallback().load(settings.InterstitialPlacementId, relay_);
}

void MobAdsNetwork::LoadFallbackRewarded() {
    if (mayRequestAds("fallback rewarded ad")) platform().fallback().load(settings.RewardedPlacementId, relay_);
}

void MobAdsNetwork::ShowFallbackInterstitial() {
    try {
        FallbackAdNetwork& fallback = platform().fallback();
        if (!fallback.isInitialized()) return;
        // Set before the show, as in DelayForAd, so that the return to the game is taken as this
        // ad's end.
        isAdClosed = true;
        fallback.show(settings.InterstitialPlacementId, relay_);
    } catch (const std::exception& e) {
        Log::error(e.what());
    }
}

// Both failed loads and failed shows arrive here. The placement name decides: the rewarded one
// reports to the stored fail action, the interstitial one clears the ready flag and puts the
// notice away.
void MobAdsNetwork::fallbackFailed(const std::string& placementId) {
    if (placementId == settings.RewardedPlacementId && failAction) failAction();
    if (placementId == settings.InterstitialPlacementId) {
        isAdLoad = false;
        showPanel(false);
    }
}

void MobAdsNetwork::fallbackShowComplete(const std::string& placementId) {
    if (placementId == settings.InterstitialPlacementId) {
        // The placement is loaded again right after its show, so the next request can find an ad
        // waiting.
        LoadFallbackInterstitial();
        showPanel(false);
    } else if (placementId == settings.RewardedPlacementId) {
        if (successAction) successAction();  // whatever the completion state
        LoadFallbackRewarded();
    }
    // Done for both placements, after their own steps, so that the next return to the app is
    // recognised as the end of an ad.
    isAdRunning = false;
    isAdClosed = true;
}

// Follows the pattern of the other loads: drop the held ad, ask for consent, then request. A
// failed load is only logged; it is not repeated here.
void MobAdsNetwork::LoadAppOpenAd() {
    if (appOpenAd) {
        appOpenAd->destroy();
        appOpenAd.reset();
    }
    if (!mayRequestAds("app open ad")) return;
    Log::info("Loading the app open ad.");
    platform().primary().loadAppOpen(settings.MainAppOpen, AdRequest{}, guarded([this](std::shared_ptr<AppOpenAd> ad, std::optional<AdError> error) {
        if (!ad || error) {
            Log::error("app open ad failed to load an ad with error : " + messageOf(error));
            return;
        }
        Log::info("App open ad loaded with response : " + ad->responseInfo());
        appOpenAd = ad;
        // These three handlers just write to the log and do not use the manager, so they need no
        // guard.
        ad->onAdPaid.subscribe([](const AdValue& v) {
            Log::info("App open ad paid " + std::to_string(v.valueMicros) + " " + v.currencyCode + ".");
        });
        ad->onAdImpressionRecorded.subscribe([] { Log::info("App open ad recorded an impression."); });
        ad->onAdClicked.subscribe([] { Log::info("App open ad was clicked."); });
        ad->onAdFullScreenContentOpened.subscribe(guarded([this] {
            // Kept apart from isAdRunning, so that returning from the app open ad itself does not
            // start another one.
            isAppOpenRunning = true;
            Log::info("App open ad full screen content opened.");
        }));
        ad->onAdFullScreenContentClosed.subscribe(guarded([this] {
            isAppOpenRunning = false;
            Log::info("App open ad full screen content closed.");
            // Loads the next ad for a later return to the app.
            LoadAppOpenAd();
        }));
        ad->onAdFullScreenContentFailed.subscribe([](const AdError& e) {
            Log::error("App open ad failed to open full screen content with error : " + e.message);
        });
    }));
}

// Shows an ad only if one is ready; otherwise the call ends with a log line and does not wait or
// request one.
void MobAdsNetwork::ShowAppOpenAd() {
    if (appOpenAd && appOpenAd->canShowAd()) {
        Log::info("Showing app open ad.");
        appOpenAd->show();
    } else {
        Log::info("App open ad is not ready yet.");
    }
}

// Acts when the app comes back, not when it leaves. After a full-screen ad, the first return
// clears isAdClosed and shows nothing; the next return can show the app open ad. While an ad still
// runs the method leaves early, so the mark is not used up too soon.
void MobAdsNetwork::onApplicationPause(bool paused) {
    if (duplicate_ || paused || !settings.AppOpenRequired || isAdRunning) return;
    if (isAdClosed) {
        isAdClosed = false;  // the return is the end of a full-screen ad
        return;
    }
    if (!isAppOpenRunning) ShowAppOpenAd();
}

// Two checks come before the link is opened: the package name must be plain, and the finished link
// must be https or use the configured store scheme. With the default prefix and scheme,
// "com.example.app" gives a market link that passes; if the scheme was cleared while reading the
// settings, the same link is refused and logged.
void MobAdsNetwork::RateUs() {
    const std::string link = storeLink(settings);
    if (link.empty()) {
        Log::error("RateUs: \"" + settings.PackageName + "\" is not a package name; no link opened");
        return;
    }
    if (!linkAllowed(link, settings)) {
        Log::error("RateUs: \"" + link + "\" is neither an https link nor a store link; not opened");
        return;
    }
    tt::Application::get().openLink(link);
}

}  // namespace game
