/*
 * Checks the application service of a running engine: its defaults, the quit flag, link opening
 * and pausing. The fixture builds an Engine for each test and clears the log, because the log is
 * static and the quit and link checks search it for messages. Tests reach the service through
 * Application::get(), which takes no engine, so the fixture's Engine has to exist first. The pause
 * tests put a listener into the active scene and compare the changes it hears with the calls made.
 */
#include <gtest/gtest.h>

#include "runtime/audio/AudioSource.h"
#include "runtime/audio/AudioSystem.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"
#include "runtime/core/Scene.h"
#include "runtime/services/Application.h"

using namespace tt;

namespace {

struct PauseListener : Behaviour {
    std::vector<bool> heard;
    void onApplicationPause(bool paused) override { heard.push_back(paused); }
};

struct ApplicationTest : ::testing::Test {
    Engine e;
    void SetUp() override { Log::clear(); }
};

TEST_F(ApplicationTest, OneInstancePerEngineWithDefaults) {
    Application& app = Application::get();
    EXPECT_EQ(&app, &Application::get());
    EXPECT_EQ(app.identifier, "com.tidytime.game");
    EXPECT_TRUE(app.internetReachable);
    EXPECT_FALSE(app.quitRequested());
}

TEST_F(ApplicationTest, QuitSetsTheFlagAndLogs) {
    Application::get().quit();
    EXPECT_TRUE(Application::get().quitRequested());
    EXPECT_TRUE(Log::contains("application quit"));
}

TEST_F(ApplicationTest, LinksAreLoggedAndGoToTheInstalledOpener) {
    Application::get().openLink("https://example.org/a");
    EXPECT_TRUE(Log::contains("open link: https://example.org/a"));
    std::vector<std::string> opened;
    // The opener holds opened by reference, so it must not be called after this test body ends.
    Application::get().setLinkOpener([&](const std::string& url) { opened.push_back(url); });
    Application::get().openLink("market://details?id=com.tidytime.game");
    EXPECT_EQ(opened, std::vector<std::string>{"market://details?id=com.tidytime.game"});
}

TEST_F(ApplicationTest, PauseAndResumeReachBehavioursOncePerChange) {
    auto scene = std::make_unique<Scene>("s");
    // Moving the unique_ptr below hands over ownership without moving the Scene itself, so l stays
    // valid.
    PauseListener& l = scene->create("o").add<PauseListener>();
    e.scenes().setActive(std::move(scene));
    Application::get().setPaused(true);
    Application::get().setPaused(true);
    Application::get().setPaused(false);
    // Three calls make two changes: the second true finds the app already paused and is not passed
    // on.
    EXPECT_EQ(l.heard, (std::vector<bool>{true, false}));
}

// Paused (in the background or under an ad), the game's clock and its sounds hold whatever the time
// scale says; a trip to the background under an ad is no change at all.
TEST_F(ApplicationTest, APausedAppHoldsScaledTimeAndSoundsUntilBothReasonsAreGone) {
    auto scene = std::make_unique<Scene>("s");
    PauseListener& l = scene->create("o").add<PauseListener>();
    AudioSource& voice = scene->create("voice").add<AudioSource>();
    e.scenes().setActive(std::move(scene));
    AudioSystem::of(e).headless().addClip("test/voice", 10);
    voice.clip = "test/voice";
    voice.play();
    e.step(0.5f);
    Application& app = Application::get();
    app.setCovered(true);
    // The cover already counts as a pause, so going to the background and back tells the listener
    // nothing, and the cover alone keeps the app held.
    app.setPaused(true);
    app.setPaused(false);
    const double before = e.time().time;
    const float heard = voice.time();
    // Thirty steps of 0.1 offer about 3 seconds, which a clock that still ran would show.
    for (int i = 0; i < 30; ++i) e.step(0.1f);
    EXPECT_EQ(e.time().timeScale, 1);
    EXPECT_EQ(e.time().time, before);
    EXPECT_FLOAT_EQ(voice.time(), heard);
    app.setCovered(false);
    e.step(0.1f);
    e.step(0.1f);
    EXPECT_GT(e.time().time, before);
    EXPECT_GT(voice.time(), heard);
    EXPECT_EQ(l.heard, (std::vector<bool>{true, false}));
}

}  // namespace
