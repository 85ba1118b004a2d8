/*
 * Runs the game's ad manager against simulated ad networks and checks the scene, the visible cards
 * and panels, the manager's flags and the log. All but the test without a manager start at the
 * splash; time then moves on through run() and the player's taps through press(). Waits are often
 * split just before and just after a deadline, such as 2.9 s and then 0.2 s around a 3 s one, so
 * that both too early and too late would fail.
 */
#include "game/shell/AdRequests.h"
#include "tests/ads/AdWorld.h"

using namespace tt;
using adtest::AdWorld;
using game::MobAdsNetwork;
using game::LoadingScreen;

namespace {

struct MobAdsNetworkTest : AdWorld {
    // Set by start(), so it is null in a test that doesn't call it.
    MobAdsNetwork* m = nullptr;
    // Tests change `sim` before this call and `world().settings` after it. With consent given
    // before, no dialog has to be answered; with false, the test deals with the consent step
    // itself.
    void start(bool consentBefore = true) {
        installSimulation();
        if (consentBefore) consentGivenBefore();
        m = &startAtSplash();
    }
    // Until the splash has handed over and the first ads have loaded.
    void startWithAdsLoaded() {
        start();
        // The menu opens at 3 s, which leaves 0.7 s for the first ads to load at the default
        // latency.
        run(3.7f);
        // A failed ASSERT here leaves just this helper; the calling test goes on with its next
        // line.
        ASSERT_EQ(e.scenes().activeName(), "MainMenu");
        ASSERT_TRUE(m->initialized);
    }
    GameObject& panel() { return *m->AdPanal; }
};

TEST_F(MobAdsNetworkTest, AdsAllowedAtLaunchInitialiseTwiceButTheMenuOpensOnce) {
    start();
    // Compares the addresses of the two names, not their letters, so it proves the manager sits in
    // the persistent scene itself and outlives scene changes.
    EXPECT_EQ(&m->gameObject().scene()->name(), &e.scenes().persistent().name());
    run(1);
    EXPECT_TRUE(m->initialized);
    EXPECT_EQ(linesWith("Consent has been updated."), 1);
    auto& primary = dynamic_cast<ads::SimulatedPrimaryNetwork&>(ads::AdPlatform::get().primary());
    EXPECT_TRUE(primary.eventsOnMainThread);
    EXPECT_TRUE(primary.requestConfiguration.tagForChildDirectedTreatment);
    EXPECT_EQ(primary.requestConfiguration.testDeviceIds, (std::vector<std::string>{"SIMULATOR", ""}));
    // Brings the clock to 2.9 s, just short of the 3 s at which the splash ends.
    run(1.9f);
    EXPECT_EQ(e.scenes().activeName(), "Splash");
    run(0.2f);  // 3 s after launch
    EXPECT_EQ(e.scenes().activeName(), "MainMenu");
    EXPECT_EQ(LoadingScreen::PreviousScene, "MainMenu");
    run(1);  // 3 s after the consent answer: the second route finds the menu up
    // Building once shows that the second route did not reload the menu, which would have thrown
    // away what the player had done there.
    EXPECT_EQ(scenes.built["MainMenu"], 1);
    EXPECT_EQ(linesWith("not loading \"MainMenu\" again"), 1);
    EXPECT_EQ(MobAdsNetwork::instance, m);
}

TEST_F(MobAdsNetworkTest, ALateConsentAnswerDoesNotPullThePlayerBackToTheMenu) {
    sim.latency = 2;  // consent answers 2 s after launch: its route ends at 5 s
    start();
    // The launch's own route ended at 3 s and opened the menu; the one started by the consent
    // answer is still waiting.
    run(3.1f);
    ASSERT_EQ(e.scenes().activeName(), "MainMenu");
    e.scenes().load("Selection");  // the player has moved on
    // Runs to 6.1 s, past the late route's end at 5 s.
    run(3);
    EXPECT_EQ(e.scenes().activeName(), "Selection");
    EXPECT_EQ(scenes.built["MainMenu"], 1);
}

TEST_F(MobAdsNetworkTest, ARefusalOpensTheMenuWithoutAds) {
    start(false);
    run(1);
    ASSERT_TRUE(world().consentDialogShowing());
    EXPECT_FALSE(m->initialized);
    passConsentGate();
    press("simulated consent/no");
    // The 3 s to the menu count from the answer here, not from the launch, which is already more
    // than a second back.
    run(2.9f);
    EXPECT_EQ(e.scenes().activeName(), "Splash");
    run(0.2f);
    EXPECT_EQ(e.scenes().activeName(), "MainMenu");
    game::ads::ShowBanner();  // the menu asks for its banner
    run(2);
    EXPECT_FALSE(m->initialized);
    EXPECT_EQ(m->bannerView, nullptr);
    // The search includes inactive objects, so no banner was even made, rather than made and
    // hidden.
    EXPECT_EQ(e.findIncludingInactive("simulated banner"), nullptr);
    // A refusal leaves no stored value, unlike a consent error, which stores 0.
    EXPECT_FALSE(Preferences::shared().hasKey("Consent"));
}

// The parents' corner: a network is there to answer for, and a "no" can become a "yes" later.
TEST_F(MobAdsNetworkTest, AskedAgainAfterARefusalAYesStartsTheNetworks) {
    start(false);
    run(1);
    passConsentGate();
    press("simulated consent/no");
    // Gets past the 3 s that follow the refusal, so the second question is asked in the menu.
    run(3.2f);
    ASSERT_EQ(e.scenes().activeName(), "MainMenu");
    EXPECT_TRUE(game::ads::hasAdNetwork());
    EXPECT_FALSE(m->initialized);

    game::ads::askConsentAgain();
    run(1);
    ASSERT_TRUE(world().consentDialogShowing());
    passConsentGate();
    press("simulated consent/yes");
    run(1);
    EXPECT_TRUE(m->initialized);
    EXPECT_EQ(e.scenes().activeName(), "MainMenu");
}

TEST_F(MobAdsNetworkTest, AConsentErrorIsLoggedAndStoredAsZero) {
    sim.consentError = "Form unavailable.";
    start(false);
    run(0.6f);
    EXPECT_EQ(linesWith("Failed to gather consent with error: Form unavailable."), 1);
    // Opens the preferences anew from the same folder to read what was saved. The default of -1
    // tells a stored 0 from a missing key.
    EXPECT_EQ(Preferences(folder.path() / "game").getInt("Consent", -1), 0);  // written to the file
    EXPECT_FALSE(world().consentDialogShowing());
    run(3);
    EXPECT_EQ(e.scenes().activeName(), "MainMenu");
    EXPECT_FALSE(m->initialized);
}

TEST_F(MobAdsNetworkTest, TheFirstReadySlotShowsAndIsRequestedAgainAfterItCloses) {
    auto& units = game::AdSettings::shared();
    units.Main_Interstitial1 = "sim/interstitial-1";
    units.Main_Interstitial2 = "sim/interstitial-2";
    units.Main_Interstitial3 = "sim/interstitial-3";
    sim.loadError = "Request failed.";
    // The third slot can't load, so the test covers a failed slot beside two that are ready.
    sim.failingUnits = {"sim/interstitial-3"};
    startWithAdsLoaded();
    ASSERT_TRUE(m->interstitials[0] && m->interstitials[1]);
    EXPECT_EQ(m->interstitials[2], nullptr);
    EXPECT_GE(linesWith("interstitial ad3 failed to load an ad with error : Request failed."), 1);
    // With the closed slot's reload held back, the second request has to move on to the next ready
    // slot.
    world().settings.latency = 10;  // reloads stay pending for the rest of the test

    // Start-up leaves "MainMenu" here, and a request coming from the menu shows no ad.
    LoadingScreen::PreviousScene = "Selection";
    game::ads::ShowInterstitial();
    EXPECT_TRUE(panel().activeSelf());
    // The notice stays up for 2 s before the ad: no card at 1.9 s, a card at 2.1 s.
    run(1.9f);
    EXPECT_FALSE(world().cardShowing());
    run(0.2f);
    EXPECT_NE(cardText().find("sim/interstitial-1"), std::string::npos);
    EXPECT_TRUE(m->isAdRunning);

    press("simulated ad/close");
    EXPECT_EQ(linesWith("Interstitial ad1 full screen content closed."), 1);
    EXPECT_FALSE(panel().activeSelf());
    EXPECT_FALSE(m->isAdRunning);
    EXPECT_TRUE(m->isAdClosed);
    EXPECT_EQ(m->interstitials[0], nullptr);  // requested again

    game::ads::ShowInterstitial();
    run(2.1f);
    EXPECT_NE(cardText().find("sim/interstitial-2"), std::string::npos);
}

TEST_F(MobAdsNetworkTest, AnInterstitialThatFailsToShowTakesTheNoticeAway) {
    startWithAdsLoaded();
    // Set after loading, so the ad is ready and it is the show that fails.
    world().settings.showError = "No display.";
    LoadingScreen::PreviousScene = "Selection";
    game::ads::ShowInterstitial();
    run(2.1f);
    EXPECT_EQ(linesWith("Interstitial failed with error : No display."), 1);
    // There is no card to close in this case, so the failure itself must take the panel down and
    // clear the running flag.
    EXPECT_FALSE(panel().activeSelf());
    EXPECT_FALSE(m->isAdRunning);
}

// Under a pause of the game (the home popup, the settings menu) the notice steps aside and its count
// waits; a later request (the menu, after the popup's yes) takes over, so one ad follows.
TEST_F(MobAdsNetworkTest, TheNoticeStepsAsideWhileTheGameIsPausedAndALaterRequestTakesOver) {
    startWithAdsLoaded();
    LoadingScreen::PreviousScene = "Selection";
    game::ads::ShowInterstitial();
    run(0.5f);
    e.time().timeScale = 0;
    // Longer than the notice's whole 2 s: if the count ran on during the pause, the ad would show
    // here.
    run(3);
    EXPECT_FALSE(panel().activeSelf());
    EXPECT_FALSE(world().cardShowing());
    e.time().timeScale = 1;
    run(0.1f);
    EXPECT_TRUE(panel().activeSelf());
    // Adds up to 0.5 + 0.1 + 1.5 = 2.1 s of unpaused time, just past the notice's 2 s.
    run(1.5f);
    EXPECT_TRUE(world().cardShowing());
    press("simulated ad/close");
    run(1);

    game::ads::ShowInterstitial();
    run(1);
    // Comes 1 s after the first request and starts the count again, so the ad is due 3 s after the
    // first one, not 2 s.
    game::ads::ShowInterstitial();
    run(1.1f);
    EXPECT_FALSE(world().cardShowing());  // the first request's two seconds are up: it has given way
    run(1);
    EXPECT_TRUE(world().cardShowing());
    press("simulated ad/close");
    // Leaves time for a leftover notice to bring up another ad; the two openings counted below are
    // one from each half of the test.
    run(3);
    EXPECT_EQ(linesWith("Interstitial opened."), 2);
    EXPECT_EQ(linesWith("Another ad is already showing."), 0);
}

// The show handlers belong to the loaded ad: an ad that failed to show and is shown again says so once.
TEST_F(MobAdsNetworkTest, EachShowOfAnAdIsHeardOnce) {
    startWithAdsLoaded();
    world().settings.showError = "No display.";
    LoadingScreen::PreviousScene = "Selection";
    game::ads::ShowInterstitial();
    run(2.1f);
    game::ads::ShowInterstitial();
    run(2.1f);
    // One line per failed show makes two. Handlers added again at each show would log once and
    // then twice, three in all.
    EXPECT_EQ(linesWith("Interstitial failed with error : No display."), 2);
}

TEST_F(MobAdsNetworkTest, AnInterstitialFollowsTheNoticeUnlessComingFromTheMenuOrOffline) {
    struct Case {
        const char* previous;
        bool online;
        bool shown;
    };
    // Each row gives the scene the player came from, whether there is a connection, and whether
    // notice and ad should appear.
    const std::vector<Case> cases = {
        {"MainMenu", true, false},     // the first arrival at the menu
        {"OtherScene", true, true},    // back to the menu through the home confirmation, from the selection
        {"Selection", true, true},     // ... or from a room
        {"Selection", false, false},
    };
    startWithAdsLoaded();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.previous) + (c.online ? " online" : " offline"));
        Application::get().internetReachable = c.online;
        LoadingScreen::PreviousScene = c.previous;
        game::ads::ShowInterstitial();
        EXPECT_EQ(panel().activeSelf(), c.shown);
        run(2.1f);
        EXPECT_EQ(world().cardShowing(), c.shown);
        if (c.shown) press("simulated ad/close");
        // The reload in the next line needs the connection back, whatever the case has set.
        Application::get().internetReachable = true;
        run(1);  // the closed slot loads again
    }
}

TEST_F(MobAdsNetworkTest, AReturnRightAfterAFullScreenAdShowsNoAppOpenAd) {
    // Set before the start, so the manager runs with app open ads switched on from the beginning.
    game::AdSettings::shared().AppOpenRequired = true;
    startWithAdsLoaded();
    // A trip out of the app and back, as the manager sees it.
    auto comeBack = [&] {
        Application::get().setPaused(true);
        Application::get().setPaused(false);
    };

    LoadingScreen::PreviousScene = "Selection";
    game::ads::ShowInterstitial();
    run(2.1f);
    EXPECT_TRUE(Application::get().paused());  // the card covers the app
    comeBack();  // a trip away while the ad is still up changes nothing
    EXPECT_TRUE(Application::get().paused());
    EXPECT_EQ(linesWith("Showing app open ad."), 0);
    press("simulated ad/close");  // the app comes back: the end of the interstitial
    EXPECT_FALSE(Application::get().paused());
    EXPECT_FALSE(world().cardShowing());
    // The return caused by closing the card has used up the flag, so the next return counts as a
    // real one and may show an ad.
    EXPECT_FALSE(m->isAdClosed);
    EXPECT_EQ(linesWith("Showing app open ad."), 0);
    comeBack();
    EXPECT_EQ(linesWith("Showing app open ad."), 1);
    EXPECT_NE(cardText().find("app open"), std::string::npos);
    EXPECT_TRUE(m->isAppOpenRunning);
    // The running flag keeps a second app open ad from starting on top of the first.
    comeBack();  // while it shows
    EXPECT_EQ(linesWith("Showing app open ad."), 1);
    press("simulated ad/close");  // its own close brings the app back; the next one is still loading
    EXPECT_FALSE(m->isAppOpenRunning);
    EXPECT_EQ(linesWith("App open ad is not ready yet."), 1);
    EXPECT_FALSE(world().cardShowing());
}

TEST_F(MobAdsNetworkTest, NoAppOpenAdUnlessTheSettingsAskForIt) {
    startWithAdsLoaded();
    Application::get().setPaused(true);
    Application::get().setPaused(false);
    EXPECT_FALSE(world().cardShowing());
    EXPECT_EQ(linesWith("Showing app open ad."), 0);
    // Neither line appears, so the return did not even try for an ad; a missing one would have
    // logged that it was not ready.
    EXPECT_EQ(linesWith("App open ad is not ready yet."), 0);
}

TEST_F(MobAdsNetworkTest, ABannerAskedForBeforeItLoadedShowsWhenItLoads) {
    startWithAdsLoaded();
    // Drops the banner loaded at start-up, so that the request below has to wait for a new one.
    m->RemoveBanner();
    game::ads::ShowBanner();
    GameObject* strip = e.findIncludingInactive("simulated banner");
    ASSERT_NE(strip, nullptr);
    // The strip exists at once but stays hidden until its load is answered.
    EXPECT_FALSE(strip->activeSelf());
    run(0.6f);
    EXPECT_TRUE(strip->activeSelf());
    game::ads::HideBanner();
    EXPECT_FALSE(strip->activeSelf());
    EXPECT_EQ(m->settings.statusOfBanner, game::BannerStatus::Hide);
}

TEST_F(MobAdsNetworkTest, WithoutAnAdManagerTheRequestsDoNothing) {
    // Goes straight to a room without the splash, so no ad manager is ever made.
    e.scenes().loadNow("KitchenScene");
    step();
    // Drops the lines logged while the scene loaded, so that any line found below comes from the
    // requests.
    Log::clear();
    game::ads::ShowInterstitial();
    game::ads::ShowBanner();
    game::ads::HideBanner();
    run(3);
    EXPECT_TRUE(Log::lines().empty());
    // The requests must not create the ad platform as a side effect either.
    EXPECT_EQ(e.system<ads::AdPlatform>(), nullptr);
}

TEST_F(MobAdsNetworkTest, ASecondManagerGivesWayToTheFirst) {
    start();
    run(4);  // both start-up routes have ended
    // Loading the splash again brings a second manager along, while the first one lives on in the
    // persistent scene.
    e.scenes().loadNow("Splash");
    // Long enough for a 3 s route to have opened the menu, had the second manager started one.
    run(4);
    EXPECT_EQ(MobAdsNetwork::instance, m);
    EXPECT_EQ(e.scenes().activeName(), "Splash");  // the second one started no route
    int managers = 0;
    // The comparison adds 1 for each object that carries a manager and 0 for the others.
    e.forEachObject([&](GameObject& o) { managers += o.get<MobAdsNetwork>() != nullptr; });
    EXPECT_EQ(managers, 1);
}

// The link is the prefix followed by the package name. The prefix decides by its scheme: market
// and https open, while http, javascript and file are refused. A name holding "&" or "=" is
// refused as well, since it would add a parameter of its own to the link.
TEST_F(MobAdsNetworkTest, RateUsOpensOnlyAStoreOrHttpsLinkForAPlainPackageName) {
    struct Case {
        const char* package;
        const char* prefix;
        const char* opened;  // "" when refused
    };
    const std::vector<Case> cases = {
        {"com.tidytime.game", "market://details?id=", "market://details?id=com.tidytime.game"},
        {"com.tidytime.game", "https://store.example/details?id=", "https://store.example/details?id=com.tidytime.game"},
        {"com.tidytime.game", "http://store.example/details?id=", ""},
        {"com.tidytime.game", "javascript:alert(1)//?id=", ""},
        {"com.tidytime.game", "file:///etc/passwd?id=", ""},
        {"com.x&id=evil", "market://details?id=", ""},
        {"", "market://details?id=", ""},
    };
    start();
    std::vector<std::string> links;
    // Collects the links instead of opening them. The opener refers to a local list, so it must
    // not be called once the test has ended.
    Application::get().setLinkOpener([&](const std::string& url) { links.push_back(url); });
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.package) + " " + c.prefix);
        links.clear();
        m->settings.PackageName = c.package;
        m->settings.StoreLinkPrefix = c.prefix;
        m->gameObject().send("RateUs");
        // A refused case expects an empty list: the opener is not called at all.
        EXPECT_EQ(links, std::string(c.opened).empty() ? std::vector<std::string>{} : std::vector<std::string>{c.opened});
    }
}

}  // namespace

namespace {

TEST_F(MobAdsNetworkTest, ARewardedAdRewardsOnceWatchedAndFailsWhenThereIsNone) {
    // Without the fallback network nothing else can step in, so a missing rewarded ad reaches the
    // fail action.
    sim.fallbackSupported = false;
    startWithAdsLoaded();
    std::vector<std::string> heard;
    auto success = [&] { heard.push_back("success"); };
    auto fail = [&] { heard.push_back("fail"); };
    m->ShowRewardedAd(success, fail);
    EXPECT_TRUE(m->isAdRunning);
    // The reward comes with the close of the watched ad; no time has to pass, as a rewarded ad
    // shows without the notice.
    press("simulated ad/close");
    EXPECT_EQ(heard, std::vector<std::string>{"success"});

    m->ShowRewardedAd(success, fail);  // while the next one loads: neither action
    EXPECT_EQ(linesWith("Rewarded ad is not held"), 1);
    // Changed while the next ad is still loading, so that load ends with no ad to give.
    world().settings.fill = 0;
    run(1);
    EXPECT_FALSE(m->isRewardedAdLoaded);
    m->ShowRewardedAd(success, fail);
    // Two entries after three requests: the one made during loading called neither action.
    EXPECT_EQ(heard, (std::vector<std::string>{"success", "fail"}));
}

TEST_F(MobAdsNetworkTest, WithNoSlotReadyTheFallbackInterstitialShows) {
    sim.loadError = "Request failed.";
    // With this unit failing, no interstitial slot of the primary network gets ready.
    sim.failingUnits = {"sim/interstitial"};
    startWithAdsLoaded();
    ASSERT_TRUE(ads::AdPlatform::get().fallback().isInitialized());
    LoadingScreen::PreviousScene = "Selection";
    game::ads::ShowInterstitial();
    // The fallback waits out the same 2 s notice as a slot's own ad.
    run(2.1f);
    EXPECT_NE(cardText().find("Interstitial_Android"), std::string::npos);
    EXPECT_TRUE(m->isAdRunning);
    press("simulated ad/close");
    EXPECT_FALSE(panel().activeSelf());
    EXPECT_FALSE(m->isAdRunning);
    // The fallback leaves the same flags behind as a primary ad, so the code that reads them needs
    // no second case.
    EXPECT_TRUE(m->isAdClosed);
    EXPECT_EQ(linesWith("Fallback placement Interstitial_Android show completed."), 1);
}

TEST_F(MobAdsNetworkTest, TheFallbackRewardedPlacementRewardsWhenItsShowCompletes) {
    sim.loadError = "Request failed.";
    sim.failingUnits = {"sim/rewarded"};
    startWithAdsLoaded();
    int rewards = 0;
    // The fail action is left empty; this path ends in a completed show and does not need it.
    m->ShowRewardedAd([&] { ++rewards; }, {});
    EXPECT_NE(cardText().find("Rewarded_Android"), std::string::npos);
    press("simulated ad/close");
    EXPECT_EQ(rewards, 1);
}

}  // namespace
