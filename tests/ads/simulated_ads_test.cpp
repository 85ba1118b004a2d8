/*
 * Tests the simulated ad networks on their own, without the game's manager, so that the game tests
 * can rely on them. An ad is loaded through a callback that answers after the set latency, then
 * shown as a card that covers the scene and pauses the app until it is closed. Consent, banners
 * and the fallback network go through the same platform object. Tests steer outcomes through
 * world().settings, while sim keeps the values the fixture began with and serves to restore them.
 */
#include <nlohmann/json.hpp>

#include "tests/ads/AdWorld.h"

using namespace tt;
using namespace tt::ads;
using adtest::AdWorld;

namespace {

// Something of the game under the card, taking presses.
struct Pressable : Behaviour {
    int presses = 0;
    bool takesPointer() const override { return true; }
    void onPointerDown() override { ++presses; }
};

struct SimulatedAdsTest : AdWorld {
    Pressable* underneath = nullptr;
    // Builds a menu with one pressable box, 4 by 4 around the origin. A tap at the origin reaches
    // it unless a card or dialog lies on top, so its count of presses tells whether a touch got
    // through.
    SimulatedAdsTest() {
        installSimulation();
        e.scenes().loadNow("MainMenu");
        GameObject& thing = e.scenes().active()->create("thing");
        thing.add<BoxCollider>().setSize({4, 4, 0.2f});
        underneath = &thing.add<Pressable>();
        step();
    }
    PrimaryAdNetwork& primary() { return AdPlatform::get().primary(); }
    // Returns the loaded ad, or null when the load failed. The callback writes to a local by
    // reference, so the answer has to arrive before this returns. The wait is taken from sim, so a
    // longer latency set in world().settings alone would break that.
    std::shared_ptr<InterstitialAd> loadInterstitial(const std::string& unit = "sim/interstitial") {
        std::shared_ptr<InterstitialAd> got;
        primary().loadInterstitial(unit, {}, [&](std::shared_ptr<InterstitialAd> ad, std::optional<AdError>) { got = ad; });
        run(sim.latency + 0.1f);
        return got;
    }
};

TEST_F(SimulatedAdsTest, ALoadAnswersAfterTheLatencyAsTheSettingsSay) {
    struct Case {
        const char* what;
        std::function<void(SimulatedAdSettings&)> set;
        // Compared with the message of the error the load reports.
        std::string error;  // "" for an ad
    };
    const std::vector<Case> cases = {
        {"fill 1", [](SimulatedAdSettings&) {}, ""},
        {"fill 0", [](SimulatedAdSettings& s) { s.fill = 0; }, "No fill."},
        {"servers unreachable", [](SimulatedAdSettings& s) { s.reachable = false; }, "Network error: the ad servers cannot be reached."},
        {"error for every unit", [](SimulatedAdSettings& s) { s.loadError = "Internal error."; }, "Internal error."},
        {"error for this unit", [](SimulatedAdSettings& s) { s.loadError = "Bad unit."; s.failingUnits = {"u"}; }, "Bad unit."},
        {"error for another unit", [](SimulatedAdSettings& s) { s.loadError = "Bad unit."; s.failingUnits = {"v"}; }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Undoes the change of the case before, so the cases don't add up.
        world().settings = sim;
        c.set(world().settings);
        bool answered = false;
        std::string error;
        primary().loadRewarded("u", {}, [&](std::shared_ptr<RewardedAd> ad, std::optional<AdError> err) {
            answered = true;
            // An answer carries either an ad or an error, never both and never neither.
            EXPECT_EQ(ad == nullptr, err.has_value());
            error = err ? err->message : "";
        });
        // The answer must fall in the tenth of a second between these two runs: not 0.05 s before
        // the latency is up, but by 0.05 s after it.
        run(sim.latency - 0.05f);
        EXPECT_FALSE(answered);
        run(0.1f);
        EXPECT_TRUE(answered);
        EXPECT_EQ(error, c.error);
    }
}

TEST_F(SimulatedAdsTest, TheDeviceGoingOfflineFailsLoads) {
    Application::get().internetReachable = false;
    std::optional<AdError> error;
    primary().loadAppOpen("u", {}, [&](std::shared_ptr<AppOpenAd>, std::optional<AdError> err) { error = err; });
    run(1);
    ASSERT_TRUE(error);
    // The device being offline gives the same message as servers that are set to be unreachable.
    EXPECT_EQ(error->message, "Network error: the ad servers cannot be reached.");
}

TEST_F(SimulatedAdsTest, TheCardTakesEveryTouchUntilTheChildClosesIt) {
    auto ad = loadInterstitial();
    ASSERT_TRUE(ad);
    std::vector<std::string> events;
    ad->onAdFullScreenContentOpened.subscribe([&] { events.push_back("opened"); });
    ad->onAdFullScreenContentClosed.subscribe([&] { events.push_back("closed"); });
    ad->show();
    // The opening is heard inside show() itself, before a frame has run.
    EXPECT_EQ(events, std::vector<std::string>{"opened"});
    EXPECT_NE(cardText().find("sim/interstitial"), std::string::npos);

    // The box lies at the origin, under the card, so this tap would count as a press if the card
    // let it through.
    tap(screenOf({0, 0, 0}));
    EXPECT_EQ(underneath->presses, 0);
    EXPECT_TRUE(world().cardShowing());

    press("simulated ad/close");
    EXPECT_FALSE(world().cardShowing());
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "closed"}));
    // An ad is good for one show; another needs a new load.
    EXPECT_FALSE(ad->canShowAd());
    tap(screenOf({0, 0, 0}));
    EXPECT_EQ(underneath->presses, 1);
}

// As a real ad's own screen: the app is paused under the card, and the back key closes it without
// reaching the game.
TEST_F(SimulatedAdsTest, TheCardPausesTheAppAndTakesTheBackKey) {
    auto ad = loadInterstitial();
    ASSERT_TRUE(ad);
    bool closed = false;
    ad->onAdFullScreenContentClosed.subscribe([&] {
        // Shows that the handler ran at all; otherwise the check inside it could be skipped
        // unnoticed.
        closed = true;
        EXPECT_TRUE(Application::get().paused());  // the close is heard before the app comes back
    });
    ad->show();
    EXPECT_TRUE(Application::get().paused());
    Input::get().backKey();
    step();
    // The card has used up the key, so the game does not act on the same press that closed the ad.
    EXPECT_FALSE(Input::get().backKeyDown());
    EXPECT_FALSE(world().cardShowing());
    EXPECT_TRUE(closed);
    EXPECT_FALSE(Application::get().paused());
    Input::get().backKey();  // with no card up the game has it again
    step();
    EXPECT_TRUE(Input::get().backKeyDown());
}

// Each case brings a freshly loaded ad into a state where it can't show, then expects that reason
// from the failure event.
TEST_F(SimulatedAdsTest, AFullScreenAdThatCannotShowSaysWhy) {
    const std::vector<std::pair<std::string, std::function<void(SimulatedAdsTest&, InterstitialAd&)>>> cases = {
        {"The ad has already been shown.", [](SimulatedAdsTest& t, InterstitialAd& ad) { ad.show(); t.world().closeCard(); }},
        {"The ad was destroyed.", [](SimulatedAdsTest&, InterstitialAd& ad) { ad.destroy(); }},
        {"Another ad is already showing.", [](SimulatedAdsTest& t, InterstitialAd&) { t.loadInterstitial()->show(); }},
        {"No display.", [](SimulatedAdsTest& t, InterstitialAd&) { t.world().settings.showError = "No display."; }},
    };
    for (const auto& [why, before] : cases) {
        SCOPED_TRACE(why);
        world().settings = sim;
        // The case with another ad leaves its card up, which would make the next round fail for
        // the wrong reason. In the first round there is no card and the call changes nothing.
        world().closeCard();
        auto ad = loadInterstitial();
        before(*this, *ad);
        std::string failed;
        // Subscribed after the state is set up, so only the failure of the show below is recorded.
        ad->onAdFullScreenContentFailed.subscribe([&](const AdError& e) { failed = e.message; });
        ad->show();
        EXPECT_EQ(failed, why);
    }
}

TEST_F(SimulatedAdsTest, ARewardedAdGrantsItsRewardBeforeItCloses) {
    std::shared_ptr<RewardedAd> ad;
    primary().loadRewarded("r", {}, [&](std::shared_ptr<RewardedAd> a, std::optional<AdError>) { ad = a; });
    run(1);
    std::vector<std::string> events;
    ad->onAdFullScreenContentClosed.subscribe([&] { events.push_back("closed"); });
    ad->show([&](const Reward&) { events.push_back("reward"); });
    world().closeCard();
    // The order matters to a listener that acts on the close: by then the reward has already been
    // granted.
    EXPECT_EQ(events, (std::vector<std::string>{"reward", "closed"}));
}

TEST_F(SimulatedAdsTest, ABannerShowsOnceLoadedAndWhileNotHidden) {
    // Creating the banner already builds its strip, but the strip stays inactive until an ad has
    // loaded.
    auto banner = primary().createBanner("b", AdSize::Banner, AdPosition::Bottom);
    int loaded = 0;
    banner->onBannerAdLoaded.subscribe([&] { ++loaded; });
    GameObject* strip = e.findIncludingInactive("simulated banner");
    ASSERT_NE(strip, nullptr);
    banner->loadAd({});
    EXPECT_FALSE(strip->activeSelf());
    run(1);
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(strip->activeSelf());
    // The position is given when the banner is created; Bottom puts the strip below -4 on the
    // vertical axis.
    EXPECT_LT(strip->findChild("strip")->localPosition().y, -4);  // along the bottom edge
    banner->hide();
    EXPECT_FALSE(strip->activeSelf());
    banner->show();
    EXPECT_TRUE(strip->activeSelf());
    banner->destroy();
    step();
    EXPECT_EQ(e.findIncludingInactive("simulated banner"), nullptr);
}

TEST_F(SimulatedAdsTest, ConsentIsAskedOnceAndKeptInItsOwnStore) {
    ConsentFacility& consent = AdPlatform::get().consent();
    EXPECT_FALSE(consent.canRequestAds());
    int answers = 0;
    consent.gatherConsent([&](std::optional<std::string> error) {
        EXPECT_FALSE(error);
        ++answers;
    });
    run(1);
    ASSERT_TRUE(world().consentDialogShowing());
    // The gate comes first; before it is passed a tap anywhere on the dialog would end the
    // question.
    passConsentGate();
    // Within the dialog but on neither button: it must neither answer the question nor reach the
    // box beneath.
    tap(screenOf({0, -3.5f, 0}));  // beside the buttons: the dialog keeps the touch
    EXPECT_EQ(underneath->presses, 0);
    EXPECT_TRUE(world().consentDialogShowing());
    press("simulated consent/yes");
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(world().consentDialogShowing());
    EXPECT_TRUE(consent.canRequestAds());
    // The simulation keeps its answer in a folder of its own, so it can't be mistaken for the
    // game's stored consent.
    EXPECT_FALSE(Preferences::shared().hasKey(SimulatedConsentFacility::kAnswerKey));

    // The next run remembers the answer and asks nobody.
    Preferences stored(sim.consentFolder);
    EXPECT_EQ(stored.getInt(SimulatedConsentFacility::kAnswerKey), 1);
    Engine next;
    installRuntime(next);
    // The second engine gets the same settings and with them the same consent folder, which is how
    // the answer carries over. From here on AdPlatform::get() gives the new engine's platform.
    installSimulatedAds(next, sim);
    ConsentFacility& again = AdPlatform::get().consent();
    EXPECT_TRUE(again.canRequestAds());
    again.gatherConsent([&](std::optional<std::string>) { ++answers; });
    for (int i = 0; i < 60; ++i) next.step(dt);
    // The callback is still called, so a caller waiting for it goes on even when no dialog
    // appears.
    EXPECT_EQ(answers, 2);
    EXPECT_FALSE(SimulatedAds::of(next)->consentDialogShowing());
}

// A child's tap on the grown-up gate answers nothing: no ads, nothing kept, the question next time.
TEST_F(SimulatedAdsTest, ATapOnTheConsentGateAnswersNothing) {
    ConsentFacility& consent = AdPlatform::get().consent();
    int answers = 0;
    consent.gatherConsent([&](std::optional<std::string> error) {
        EXPECT_FALSE(error);
        ++answers;
    });
    run(1);
    ASSERT_TRUE(world().consentDialogShowing());
    press("simulated consent/yes");  // behind the gate: the tap fails it
    // A failed gate still calls back, without an error, so the start-up doesn't hang;
    // canRequestAds() is what tells that there is no consent.
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(world().consentDialogShowing());
    EXPECT_FALSE(consent.canRequestAds());
    EXPECT_FALSE(Preferences(sim.consentFolder).hasKey(SimulatedConsentFacility::kAnswerKey));
    // With nothing stored, the same run asks again, whereas a stored answer would call back
    // without the dialog.
    consent.gatherConsent([&](std::optional<std::string>) { ++answers; });
    run(1);
    EXPECT_TRUE(world().consentDialogShowing());
}

TEST_F(SimulatedAdsTest, AConsentErrorComesBackWithoutADialog) {
    world().settings.consentError = "The form could not be shown.";
    std::optional<std::string> error;
    AdPlatform::get().consent().gatherConsent([&](std::optional<std::string> err) { error = err; });
    run(1);
    EXPECT_EQ(error, "The form could not be shown.");
    EXPECT_FALSE(world().consentDialogShowing());
    EXPECT_FALSE(AdPlatform::get().consent().canRequestAds());
}

TEST_F(SimulatedAdsTest, AFallbackPlacementLoadsOnlyOnceTheNetworkIsUp) {
    // One object hears all three kinds of event and writes them into one list, so the test can
    // check their order across loading and showing.
    struct Listener : FallbackInitListener, FallbackLoadListener, FallbackShowListener {
        std::vector<std::string> heard;
        void onInitializationComplete() override { heard.push_back("init"); }
        void onInitializationFailed(const std::string& m) override { heard.push_back("init failed: " + m); }
        void onAdLoaded(const std::string& p) override { heard.push_back("loaded " + p); }
        void onAdFailedToLoad(const std::string& p, const std::string& m) override { heard.push_back("load failed " + p + ": " + m); }
        void onShowFailure(const std::string& p, const std::string& m) override { heard.push_back("show failed " + p + ": " + m); }
        void onShowStart(const std::string& p) override { heard.push_back("start " + p); }
        void onShowClick(const std::string& p) override { heard.push_back("click " + p); }
        void onShowComplete(const std::string& p, ShowCompletionState s) override {
            heard.push_back("complete " + p + (s == ShowCompletionState::Completed ? " completed" : " other"));
        }
    };
    auto listener = std::make_shared<Listener>();
    FallbackAdNetwork& fallback = AdPlatform::get().fallback();
    // Too early: the network is not initialised, so the load fails and isn't kept for later.
    fallback.load("I", listener);
    run(1);
    fallback.initialize("game", true, listener);
    run(1);
    // The network is up, but the early load left nothing behind, so the show fails. Only the load
    // below makes the placement ready.
    fallback.show("I", listener);
    fallback.load("I", listener);
    run(1);
    fallback.show("I", listener);
    world().closeCard();
    EXPECT_EQ(listener->heard, (std::vector<std::string>{
                                   "load failed I: The network is not initialised.",
                                   "init",
                                   "show failed I: The placement I is not ready.",
                                   "loaded I",
                                   "start I",
                                   "complete I completed",
                               }));
}

TEST(SimulatedAdSettingsRead, TakesTheKeysGivenAndNamesAWrongOne) {
    SimulatedAdSettings s;
    auto ok = nlohmann::json::parse(R"({"fill": 0.25, "latency": 2, "failingUnits": ["a"], "consentError": "x"})");
    // The result is the error text, so an empty optional means that the whole object was accepted.
    EXPECT_FALSE(SimulatedAdSettings::read(ok, s));
    EXPECT_FLOAT_EQ(s.fill, 0.25f);
    EXPECT_FLOAT_EQ(s.latency, 2);
    EXPECT_EQ(s.failingUnits, std::vector<std::string>{"a"});
    EXPECT_EQ(s.consentError, "x");
    // A key that is left out keeps the value it had.
    EXPECT_TRUE(s.reachable);

    SimulatedAdSettings before = s;
    EXPECT_EQ(SimulatedAdSettings::read(nlohmann::json::parse(R"({"fill": 2})"), s), "\"fill\": expected a number from 0 to 1");
    // The latency here is valid and comes before the misspelt key, so a reader that applied keys
    // as it went would already have changed it from 2 to 0.
    EXPECT_EQ(SimulatedAdSettings::read(nlohmann::json::parse(R"({"latency": 0, "fil": 1})"), s), "\"fil\": unknown simulation setting");
    EXPECT_FLOAT_EQ(s.latency, before.latency);  // nothing applies from a faulty object
}

}  // namespace
