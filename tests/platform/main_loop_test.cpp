/*
 * Drives the main loop against a platform that counts calls, to pin down what one frame does and
 * when the loop ends. A full frame pumps events, steps the engine and presents, while a bare step
 * advances the engine without presenting. The last test covers the fixed-step loop that the
 * platform base class supplies.
 */
#include <gtest/gtest.h>

#include "runtime/MainLoop.h"
#include "runtime/core/Engine.h"
#include "runtime/platform/Platform.h"
#include "runtime/services/Application.h"

using namespace tt;

namespace {

// Counts what the loop asks of it; the window closes when `open` goes false.
class CountingPlatform : public Platform {
public:
    bool open = true;
    int pumped = 0, presented = 0;
    bool pumpEvents(Input&) override {
        ++pumped;
        return open;
    }
    float viewWidth() const override { return 800; }
    float viewHeight() const override { return 450; }
    void present(const DrawList&) override { ++presented; }
    bool screenshot(const std::string&) override { return false; }
    AudioBackend& audio() override { std::abort(); }
    void openLink(const std::string&) override {}
};

struct MainLoopTest : ::testing::Test {
    Engine e;
    CountingPlatform platform;
    // Declared after the engine and the platform because members are initialised in that order and
    // the loop is built from both.
    MainLoop loop{e, platform};
};

TEST_F(MainLoopTest, EachCallIsOneFrameOfInputEngineAndPicture) {
    EXPECT_TRUE(loop.frame(1.0f / 60));
    EXPECT_TRUE(loop.frame(1.0f / 30));
    EXPECT_EQ(e.time().frameCount, 2);
    EXPECT_EQ(platform.pumped, 2);
    EXPECT_EQ(platform.presented, 2);
    EXPECT_TRUE(loop.step(1.0f / 60));
    EXPECT_EQ(e.time().frameCount, 3);
    EXPECT_EQ(platform.presented, 2);
}

TEST_F(MainLoopTest, EndsWhenTheWindowClosesOrTheGameQuits) {
    // The close is learned from pumping, before the engine steps, so both other counts stay at 0.
    platform.open = false;
    EXPECT_FALSE(loop.frame(1.0f / 60));
    EXPECT_EQ(e.time().frameCount, 0);
    EXPECT_EQ(platform.presented, 0);
    platform.open = true;
    Application::get().quit();
    EXPECT_FALSE(loop.frame(1.0f / 60));
    // Still 1 from the closed-window frame: a quit ends the frame before events are pumped again.
    EXPECT_EQ(platform.pumped, 1);
    // A headless run goes on stepping after a quit: its script decides when it ends.
    EXPECT_TRUE(loop.step(1.0f / 60));
}

TEST(PlatformRunFrames, TheDefaultHostRunsFixedStepsUntilTheFrameSaysStop) {
    CountingPlatform platform;
    std::vector<float> steps;
    platform.runFrames([&](float dt) {
        steps.push_back(dt);
        return steps.size() < 3;
    });
    EXPECT_EQ(steps, (std::vector<float>(3, 1.0f / 60)));
}

}  // namespace
