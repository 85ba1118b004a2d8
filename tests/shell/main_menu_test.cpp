/*
 * Plays through the main menu as a user would, with taps and the back key, and checks which
 * buttons answer, what is shown and which scene follows. ShellWorld advances the engine frame by
 * frame, so the times given to run() are simulated seconds, and the checks depend on how many
 * frames have passed. Most tests begin with openIdleMenu(), because the buttons ignore taps during
 * the entrance.
 */
#include "game/shell/mainmenu/MainMenu.h"
#include "game/ui/TapButton.h"
#include "runtime/physics/Collider.h"
#include "runtime/render/Animator.h"
#include "tests/shell/ShellWorld.h"

namespace game::shelltest {
namespace {

using namespace tt;

// Counts the menu's Play actions beside the menu itself.
struct PlayCounter : Behaviour {
    int plays = 0;

protected:
    // Registers a second handler for the same action on the menu's object, so a tap is counted
    // while the menu still reacts to it.
    void awake() override {
        handle("Play", [this] { ++plays; });
    }
};

struct ShellMainMenu : ShellWorld {
    // The menu once its entrance has ended and the buttons take taps.
    void openIdleMenu() {
        // Marks the visit as the start-up route does; it must be set before the scene loads.
        LoadingScreen::PreviousScene = "MainMenu";
        open("MainMenu");
        run(5);
    }
    // The dialog is moved, not switched off: x is 20 while it is away and 0 while it is open.
    Vec3 dialogAt() { return object("ExitCanvas/ExitDialog").position(); }
};

TEST_F(ShellMainMenu, PlayAndRateTakeTapsOnlyAfterTheEntrance) {
    LoadingScreen::PreviousScene = "MainMenu";
    open("MainMenu");
    // 4.4 s is 264 frames and the next 0.2 s adds 12, so the entrance has to end within that short
    // window.
    run(4.4f);
    EXPECT_FALSE(part<TapButton>("Play").enabled());
    EXPECT_FALSE(part<Animator>("Rate").enabled());
    run(0.2f);
    for (const char* button : {"Play", "Rate"}) {
        EXPECT_TRUE(part<TapButton>(button).enabled()) << button;
        EXPECT_TRUE(PointerRouter::pressable(object(button))) << button;
    }
    EXPECT_TRUE(part<Animator>("Rate").enabled());
    EXPECT_NEAR(object("Play").position().x, -0.61f, 1e-3f);
    EXPECT_NEAR(object("Play").position().y, -0.43f, 1e-3f);
}

TEST_F(ShellMainMenu, PlayTappedTwiceLeavesOnceForTheSelectionScreen) {
    openIdleMenu();
    PlayCounter& counter = object("MainMenu").add<PlayCounter>();
    // The point is taken before the first tap, because afterwards the cover lies over the button
    // and catches presses there.
    std::optional<Vec2> at = PointerRouter::pressPoint(object("Play"));
    ASSERT_TRUE(at.has_value());
    tap("Play");
    EXPECT_EQ(counter.plays, 1);
    EXPECT_EQ(PointerRouter::targetAt(*at), &object("MenuCanvas/cover"));
    Input::get().mouseDown(*at);
    frame();
    Input::get().mouseUp(*at);
    run(0.1f);
    EXPECT_EQ(counter.plays, 1);
    EXPECT_FALSE(active("SettingsPanel"));
    EXPECT_FALSE(ExitDialog::exitcheck);
    run(0.2f);
    EXPECT_EQ(e.scenes().activeName(), "0.LoadingScene");
    EXPECT_EQ(LoadingScreen::SceneName, "Selection");
    EXPECT_EQ(LoadingScreen::PreviousScene, "MainMenu");
}

TEST_F(ShellMainMenu, BackKeyOpensTheExitDialogWithTimeAtOne) {
    openIdleMenu();
    backKey();
    // The home confirmation answered too, in the same frame; the dialog's time scale is the one left.
    EXPECT_EQ(logged("escape"), 1);
    EXPECT_EQ(timeScale(), 1);
    run(0.4f);
    EXPECT_NEAR(dialogAt().x, 0, 1e-3f);
    for (const char* hidden : {"Play", "Rate", "privacy", "web", "SettingsPanel"}) EXPECT_FALSE(active(hidden)) << hidden;
    // A second press leaves the dialog open; it takes the "no" button to send it away.
    backKey();
    run(0.4f);
    EXPECT_NEAR(dialogAt().x, 0, 1e-3f);
    tap("ExitCanvas/ExitDialog/no");
    run(0.4f);
    EXPECT_NEAR(dialogAt().x, 20, 1e-3f);
    for (const char* shown : {"Play", "Rate", "privacy", "web", "SettingsPanel"}) EXPECT_TRUE(active(shown)) << shown;
    EXPECT_EQ(timeScale(), 1);
}

TEST_F(ShellMainMenu, BackKeyIsIgnoredByTheDialogWhileThePrivacyPopupIsUp) {
    openIdleMenu();
    tap("privacy");
    EXPECT_TRUE(active("privacyPopup"));
    EXPECT_FALSE(part<TapButton>("Play").enabled());
    EXPECT_FALSE(part<Collider>("Rate").enabled());
    backKey();
    run(0.4f);
    EXPECT_NEAR(dialogAt().x, 20, 1e-3f);
    EXPECT_EQ(timeScale(), 1);
    tap("MenuCanvas/privacyPopup/ok");
    EXPECT_FALSE(active("privacyPopup"));
    EXPECT_TRUE(part<TapButton>("Play").enabled());
    EXPECT_TRUE(part<Collider>("Rate").enabled());
    EXPECT_TRUE(active("SettingsPanel"));
    EXPECT_EQ(Preferences(prefs.path()).getInt("PrivacyCheck"), 1) << "read back from the saved file";
    backKey();
    run(0.4f);
    EXPECT_NEAR(dialogAt().x, 0, 1e-3f);
}

TEST_F(ShellMainMenu, ASecondVisitKeepsTheFirstMusicObject) {
    openIdleMenu();
    AudioSource* first = &music();
    open("Selection");
    open("MainMenu");
    run(0.1f);
    int keepers = 0;
    // An object waiting to be destroyed can still be listed, so it is left out of the count.
    e.forEachObject([&](GameObject& o) { keepers += o.name == "BgSound" && !o.destroyPending(); });
    EXPECT_EQ(keepers, 1);
    EXPECT_EQ(&music(), first);
    EXPECT_TRUE(first->isPlaying());
}

}  // namespace
}  // namespace game::shelltest
