/*
 * Sends input at awkward moments, such as a key between press and release or a tap during a move,
 * and checks that the game still answers: time scale and listener volume back at 1, buttons
 * pressable, scene changes completed. LoadingScreen's static PreviousScene and SceneName tell the
 * loading scene where it comes from and where to go, so they are set before it is opened directly.
 */
#include "game/shell/selection/SelectionScene.h"
#include "tests/shell/ShellWorld.h"

// Ways random play locked the shell: the screen dimmed, time stopped and nothing answering.
namespace game::shelltest {
namespace {

using namespace tt;

struct ShellSoftLocks : ShellWorld {
    void press(const std::string& path) {
        std::optional<Vec2> at = PointerRouter::pressPoint(object(path));
        ASSERT_TRUE(at.has_value()) << path;
        // Kept so that release lifts the finger at the same point, even if something has covered
        // the button since. Each release needs a press before it.
        held_ = *at;
        Input::get().mouseDown(held_);
        frame();
    }
    void release() {
        Input::get().mouseUp(held_);
        run(0.2f);
    }
    // Frames from a room button's tap until the loading scene is active.
    int framesUntilTheLoadingScene(const std::string& button) {
        open("Selection");
        run(2);
        tap(button);
        int frames = 0;
        // The cap turns a scene change that never comes into a result of 300, which the caller
        // asserts against, instead of an endless loop.
        while (e.scenes().activeName() == "Selection" && frames < 300) {
            frame();
            ++frames;
        }
        return frames;
    }
    Vec2 held_;
};

TEST_F(ShellSoftLocks, AGearReleasedUnderTheBackKeyPopupLeavesTheGameAnswering) {
    for (const char* scene : {"ShellTestRoom", "Selection"}) {
        SCOPED_TRACE(scene);
        open(scene);
        run(2);
        press("settings");
        backKey();
        EXPECT_TRUE(active("popup"));
        // The finger lifts with the popup on top; this must not open the menu beneath it, whose
        // pause "no" would then leave standing.
        release();
        run(1);
        tap("no");
        EXPECT_FALSE(active("popup"));
        EXPECT_EQ(timeScale(), 1);
        EXPECT_TRUE(PointerRouter::pressable(object("settings")));
        backKey();
        EXPECT_TRUE(active("popup"));
        tap("no");
        EXPECT_EQ(timeScale(), 1);
        tap("settings");
        run(0.6f);
        EXPECT_EQ(timeScale(), 0);
        tap("close");
        run(0.6f);
        EXPECT_EQ(timeScale(), 1);
        EXPECT_FALSE(active("blackBG"));
    }
}

TEST_F(ShellSoftLocks, TheBackKeyInTheFrameARoomButtonLeavesDoesNotStopTheLoadingScene) {
    const int frames = framesUntilTheLoadingScene("SelButton3");
    ASSERT_LT(frames, 300);
    open("MainMenu");
    open("Selection");
    run(2);
    tap("SelButton3");
    // Steps one frame fewer than measured, so the back key's own frame is the one that changes the
    // scene. If the count was 20, this runs 19. It holds because Selection is opened afresh and
    // given the same 2 seconds.
    for (int i = 1; i < frames; ++i) frame();
    backKey();
    ASSERT_EQ(e.scenes().activeName(), "0.LoadingScene");
    EXPECT_EQ(timeScale(), 1);
    EXPECT_EQ(AudioListener::volume(), 1);
    run(1.5f);
    EXPECT_EQ(e.scenes().activeName(), "BathroomScene");
}

TEST_F(ShellSoftLocks, ARoomButtonTappedWhileTheMenuFansOutIsIgnored) {
    open("Selection");
    run(3);
    tap("settings");
    tap("SelButton1");
    run(1);
    EXPECT_TRUE(active("SettingsPanel"));
    EXPECT_EQ(timeScale(), 0);
    tap("close");
    run(0.6f);
    EXPECT_EQ(timeScale(), 1);
    // The same button works once the menu is closed, so the earlier tap was ignored because of the
    // fan-out and not because the button was dead.
    tap("SelButton1");
    run(1.5f);
    EXPECT_EQ(e.scenes().activeName(), "0.LoadingScene");
}

// A pause that some screen failed to give back must not hold the loading bar: the child would wait
// forever in front of it.
TEST_F(ShellSoftLocks, TheLoadingSceneFillsItsBarUnderAPauseLeftBehind) {
    LoadingScreen::PreviousScene = "KitchenScene";
    LoadingScreen::SceneName = "Selection";
    e.time().timeScale = 0;
    AudioListener::setVolume(0);
    open("0.LoadingScene");
    // With the time scale at 0, a bar that waited on scaled time would never fill, and the scene
    // would not change.
    run(1.5f);
    EXPECT_EQ(e.scenes().activeName(), "Selection");
    EXPECT_EQ(timeScale(), 1);
    EXPECT_EQ(AudioListener::volume(), 1);
}

TEST_F(ShellSoftLocks, ARoomThatCannotBeBuiltLeadsBackToTheSelectionScreen) {
    LoadingScreen::PreviousScene = "Selection";
    LoadingScreen::SceneName = "BrokenTestRoom";
    open("0.LoadingScene");
    run(1.5f);
    EXPECT_EQ(e.scenes().activeName(), "Selection");
    EXPECT_GE(logged("going to \"Selection\" instead of \"BrokenTestRoom\""), 1);
}

}  // namespace
}  // namespace game::shelltest
