#include <gtest/gtest.h>

#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"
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
    Application::get().setLinkOpener([&](const std::string& url) { opened.push_back(url); });
    Application::get().openLink("market://details?id=com.tidytime.game");
    EXPECT_EQ(opened, std::vector<std::string>{"market://details?id=com.tidytime.game"});
}

TEST_F(ApplicationTest, PauseAndResumeReachBehavioursOncePerChange) {
    auto scene = std::make_unique<Scene>("s");
    PauseListener& l = scene->create("o").add<PauseListener>();
    e.scenes().setActive(std::move(scene));
    Application::get().setPaused(true);
    Application::get().setPaused(true);
    Application::get().setPaused(false);
    EXPECT_EQ(l.heard, (std::vector<bool>{true, false}));
}

}  // namespace
