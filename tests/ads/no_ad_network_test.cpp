/*
 * Exercises the game's ad code while no ad network is behind it, and pins down that nothing is
 * shown and nothing hangs. Two tests start at the splash scene, call the game's own ad functions
 * and then look at scenes, log lines and ad flags. The last test goes straight to the platform's
 * primary, fallback, consent and banner interfaces and gathers their answers in one list of
 * strings. That list is compared in order, so it fixes the sequence of callbacks as well as their
 * text.
 */
#include "game/shell/AdRequests.h"
#include "runtime/services/ads/NoAdNetwork.h"
#include "tests/ads/AdWorld.h"

using namespace tt;
using adtest::AdWorld;
using game::LoadingScreen;
using game::MobAdsNetwork;

namespace {

// The engine's own ad platform, as players get the game: no ad network, no simulation.
struct NoAdNetworkTest : AdWorld {};

// Writes down every answer of the fallback network.
struct FallbackAnswers : ads::FallbackInitListener, ads::FallbackLoadListener, ads::FallbackShowListener {
    // Points at the test's own vector, which must outlive every callback; sharing it puts these
    // answers in sequence with those of the other interfaces.
    std::vector<std::string>* answers;
    explicit FallbackAnswers(std::vector<std::string>& a) : answers(&a) {}
    void onInitializationComplete() override { answers->push_back("initialised"); }
    void onInitializationFailed(const std::string& m) override { answers->push_back("init failed: " + m); }
    void onAdLoaded(const std::string& p) override { answers->push_back(p + " loaded"); }
    void onAdFailedToLoad(const std::string& p, const std::string& m) override { answers->push_back(p + " load failed: " + m); }
    void onShowFailure(const std::string& p, const std::string& m) override { answers->push_back(p + " show failed: " + m); }
    void onShowStart(const std::string& p) override { answers->push_back(p + " shown"); }
    void onShowClick(const std::string& p) override { answers->push_back(p + " clicked"); }
    void onShowComplete(const std::string& p, ads::ShowCompletionState) override { answers->push_back(p + " completed"); }
};

TEST_F(NoAdNetworkTest, AFirstStartAsksNobodyAndOpensTheMenuThreeSecondsLater) {
    MobAdsNetwork& m = startAtSplash();
    step();
    EXPECT_EQ(linesWith("Consent has been updated."), 1);
    EXPECT_EQ(linesWith("Failed to gather consent"), 0);
    // One step and 2.8 s stay short of the three seconds; the next 0.3 s goes past them.
    run(2.8f);
    EXPECT_EQ(e.scenes().activeName(), "Splash");
    run(0.3f);
    EXPECT_EQ(e.scenes().activeName(), "MainMenu");
    EXPECT_EQ(LoadingScreen::PreviousScene, "MainMenu");
    // Leaves time for a second start-up route to open the menu again, which would raise the build
    // count to 2.
    run(4);
    EXPECT_EQ(scenes.built["MainMenu"], 1);  // one start-up route: nothing was initialised
    EXPECT_FALSE(m.initialized);
    EXPECT_EQ(ads::SimulatedAds::of(e), nullptr);  // no dialog, strip or card can come
    EXPECT_FALSE(Preferences::shared().hasKey("Consent"));
    EXPECT_FALSE(game::ads::hasAdNetwork());  // the parents' corner shows no ads row
}

TEST_F(NoAdNetworkTest, NoBannerNoticeOrAdOnTheMenuTheLoadingScreenOrInARoom) {
    MobAdsNetwork& m = startAtSplash();
    run(3.2f);
    game::ads::ShowBanner();  // the menu, then the loading screen
    game::ads::HideBanner();
    game::ads::ShowBanner();
    LoadingScreen::PreviousScene = "Selection";
    e.scenes().loadNow("KitchenScene");
    game::ads::ShowInterstitial();  // a room opened from the selection screen
    // Looking in every frame catches a panel that would appear only briefly, which a single look
    // at the end would miss.
    for (int i = 0; i < 240; ++i) {
        step();
        ASSERT_FALSE(m.AdPanal->activeSelf()) << "frame " << i;
    }
    EXPECT_EQ(m.bannerView, nullptr);
    EXPECT_FALSE(m.isAdLoad);
    EXPECT_FALSE(m.isAdRunning);
    EXPECT_EQ(e.time().timeScale, 1);
    EXPECT_FALSE(e.time().appPaused);
}

TEST_F(NoAdNetworkTest, WhatIsAskedOfTheNetworksAnywayFailsInALaterFrame) {
    ads::AdPlatform& platform = ads::AdPlatform::get();
    std::vector<std::string> answers;
    // The ad parameter is generic because the three load calls hand over different ad types. A
    // null ad writes the kind and the error message, such as "rewarded: " followed by the message;
    // a real one writes "rewarded ad".
    auto record = [&](const char* kind) {
        return [&answers, kind](auto ad, std::optional<ads::AdError> error) {
            answers.push_back(std::string(kind) + (ad ? " ad" : ": " + (error ? error->message : "nothing")));
        };
    };
    auto listener = std::make_shared<FallbackAnswers>(answers);
    step();
    platform.primary().initialize([&] { answers.push_back("primary initialised"); });
    platform.primary().loadInterstitial("i", {}, record("interstitial"));
    platform.primary().loadRewarded("r", {}, record("rewarded"));
    platform.primary().loadAppOpen("a", {}, record("app open"));
    platform.fallback().initialize("game", true, listener);
    platform.fallback().load("p", listener);
    platform.fallback().show("p", listener);
    platform.consent().gatherConsent([&](std::optional<std::string> error) { answers.push_back(error ? *error : "no form"); });
    std::unique_ptr<ads::BannerView> banner = platform.primary().createBanner("b", ads::AdSize::Banner, ads::AdPosition::Top);
    banner->onBannerAdLoaded.subscribe([&] { answers.push_back("banner loaded"); });
    banner->loadAd({});
    EXPECT_TRUE(answers.empty());  // nothing in the frame it was asked in
    run(1);
    const std::string no = ads::NoAdNetwork::kMessage;
    // The whole list is compared, so a missing, doubled or reordered answer fails, and so would a
    // "banner loaded" from the subscription above.
    EXPECT_EQ(answers, (std::vector<std::string>{"primary initialised", "interstitial: " + no, "rewarded: " + no,
                                                 "app open: " + no, "init failed: " + no, "p load failed: " + no,
                                                 "p show failed: " + no, "no form"}));
    EXPECT_FALSE(platform.consent().canRequestAds());
    EXPECT_FALSE(platform.fallback().isSupported());
    EXPECT_FALSE(platform.fallback().isInitialized());
}

}  // namespace
