/*
 * Plays the settings menu and the home popup by taps and the back key, and checks the state they
 * share: time scale, listener volume, the music source, the drag flag and the static flags that
 * gate the back key. Opening the menu fans its buttons out and pauses the game; closing it folds
 * them and gives everything back. Both moves take time, so the helpers run the clock past them
 * before a test looks, while tests that interrupt a move run it for less.
 */
#include "runtime/ui/UIImage.h"
#include "tests/shell/ShellWorld.h"

namespace game::shelltest {
namespace {

using namespace tt;

struct ShellSettings : ShellWorld {
    // Looked up on each call, because opening another scene brings another panel.
    SettingPanel& panel() { return part<SettingPanel>("SettingsPanel"); }
    std::vector<Vec3> buttonPlaces() {
        std::vector<Vec3> at;
        for (GameObject* b : panel().menuButton) at.push_back(b->localPosition());
        return at;
    }
    // A scene whose music object plays, as the menu leaves it.
    void openWithMusic(const std::string& scene) {
        LoadingScreen::PreviousScene = "MainMenu";
        // The menu is opened first even when another scene is wanted, so that scene finds the
        // music as the menu left it.
        open("MainMenu");
        run(0.1f);
        if (scene != "MainMenu") open(scene);
        run(0.2f);
    }
    void openMenu() {
        tap("settings");
        // Long enough for the fan-out to finish; until then the panel ignores requests to close.
        run(0.5f);
    }
    void closeMenu() {
        tap("close");
        run(0.6f);
    }
};

TEST_F(ShellSettings, MenuButtonsFanOutToTheRightAndPause) {
    open("Selection");
    run(0.1f);
    std::vector<Vec3> before = buttonPlaces();
    openMenu();
    std::vector<Vec3> after = buttonPlaces();
    ASSERT_EQ(after.size(), 5u);
    for (std::size_t i = 0; i < after.size(); ++i) {
        // Button i ends 110 * i to the right of its start: 0, 110, 220, 330 and 440.
        EXPECT_NEAR(after[i].x - before[i].x, 110.0f * i, 1e-3f) << i;
        EXPECT_NEAR(after[i].y, before[i].y, 1e-3f) << i;
    }
    EXPECT_EQ(timeScale(), 0);
    EXPECT_EQ(AudioListener::volume(), 0);
    EXPECT_FALSE(GameManager::Instance().isDrag);
    EXPECT_TRUE(panel().canStartNow);
    closeMenu();
    // Compared exactly, with no tolerance: the fold has to restore the stored places, or small
    // errors would add up over many openings.
    EXPECT_EQ(buttonPlaces(), before);
    EXPECT_EQ(timeScale(), 1);
    EXPECT_EQ(AudioListener::volume(), 1);
    EXPECT_TRUE(GameManager::Instance().isDrag);
    EXPECT_TRUE(ExitDialog::exitcheck);
}

TEST_F(ShellSettings, OnTheMainMenuTheyFanDownwardsLeavingTheSecondOut) {
    open("MainMenu");
    run(0.1f);
    std::vector<Vec3> before = buttonPlaces();
    openMenu();
    std::vector<Vec3> after = buttonPlaces();
    // The first two buttons stay put; from index 2 on the drop is 110 * (i - 1), so the column has
    // no gap where the second would have been.
    const float drop[] = {0, 0, -110, -220, -330};
    ASSERT_EQ(after.size(), 5u);
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_NEAR(after[i].y - before[i].y, drop[i], 1e-3f) << i;
        EXPECT_NEAR(after[i].x, before[i].x, 1e-3f) << i;
    }
}

TEST_F(ShellSettings, ACloseRequestDuringTheFanOutIsIgnored) {
    open("Selection");
    run(0.1f);
    tap("settings");
    // Both ways of closing arrive in the middle of the move. Neither may fold the menu, and the
    // back key may not open the popup in its place.
    panel().CrossButton();
    backKey();
    EXPECT_TRUE(panel().openMenu);
    EXPECT_FALSE(active("popup"));
    run(0.5f);
    EXPECT_TRUE(panel().openMenu);
    EXPECT_TRUE(active("colliderOfBG"));
    EXPECT_EQ(timeScale(), 0);
}

TEST_F(ShellSettings, MusicSwitchedOffStaysOffAcrossOpenAndClose) {
    openWithMusic("Selection");
    ASSERT_TRUE(music().isPlaying());
    EXPECT_EQ(part<UIImage>("music").image, "settings/music_on");
    openMenu();
    tap("music");
    EXPECT_EQ(part<UIImage>("music").image, "settings/music_off");
    closeMenu();
    EXPECT_FALSE(music().isPlaying());
    openMenu();
    tap("music");
    // The source plays again at the tap, with the menu still open; the listener volume of 0 keeps
    // it unheard until the menu closes.
    EXPECT_TRUE(music().isPlaying());
    EXPECT_TRUE(SettingPanel::playMusic);
    closeMenu();
    EXPECT_TRUE(music().isPlaying());
}

TEST_F(ShellSettings, EachPanelReadsTheMusicStateWhenItStarts) {
    openWithMusic("Selection");
    openMenu();
    tap("music");
    closeMenu();
    open("ShellTestRoom");
    run(0.1f);
    // In the new room this flag reads false although the music is still off, so it can't be used
    // by itself to tell how the switch stands.
    EXPECT_FALSE(SettingPanel::turnOffMusic);
    EXPECT_EQ(part<UIImage>("music").image, "settings/music_off");
}

// The switch turned off in a room holds on the menu: no music there, an "off" icon, and opening and
// closing the menu changes neither.
TEST_F(ShellSettings, TheMusicSwitchHoldsForTheRunWhereverItWasMade) {
    openWithMusic("ShellTestRoom");
    openMenu();
    tap("music");
    closeMenu();
    open("MainMenu");
    run(0.1f);
    EXPECT_FALSE(music().isPlaying());
    EXPECT_EQ(part<UIImage>("music").image, "settings/music_off");
    // Opened and closed without touching the switch: the resume on closing must not start music
    // that was switched off.
    openMenu();
    closeMenu();
    EXPECT_FALSE(music().isPlaying());
    EXPECT_EQ(part<UIImage>("music").image, "settings/music_off");
    openMenu();
    tap("music");
    closeMenu();
    EXPECT_TRUE(music().isPlaying());
    EXPECT_EQ(part<UIImage>("music").image, "settings/music_on");
}

TEST_F(ShellSettings, DecliningTheBackKeyPopupResumesTheGame) {
    openWithMusic("ShellTestRoom");
    backKey();
    EXPECT_TRUE(active("popup"));
    EXPECT_TRUE(active("colliderObject"));
    EXPECT_EQ(timeScale(), 0);
    EXPECT_FALSE(music().isPlaying());
    // A second back key neither closes the popup nor answers it; the game stays paused until "no"
    // is tapped.
    backKey();
    EXPECT_TRUE(active("popup"));
    tap("no");
    EXPECT_FALSE(active("popup"));
    EXPECT_EQ(timeScale(), 1);
    EXPECT_EQ(AudioListener::volume(), 1);
    EXPECT_TRUE(music().isPlaying());
}

TEST_F(ShellSettings, DecliningOverTheOpenMenuKeepsItPaused) {
    open("ShellTestRoom");
    run(0.1f);
    openMenu();
    tap("home");
    // The dimming passes from the menu's backdrop to the popup and back again, so the screen is
    // never darkened twice. Time stays at 0 after "no", because the menu beneath still holds its
    // pause.
    EXPECT_EQ(part<UIImage>("popup").color.a, 0.5f);
    EXPECT_EQ(part<UIImage>("blackBG").color.a, 0);
    tap("no");
    EXPECT_EQ(timeScale(), 0);
    EXPECT_EQ(part<UIImage>("popup").color.a, 0);
    EXPECT_EQ(part<UIImage>("blackBG").color.a, 0.5f);
}

TEST_F(ShellSettings, BackKeyWithTheMenuOpenClosesIt) {
    open("ShellTestRoom");
    run(0.1f);
    openMenu();
    backKey();
    // Checked straight after the key, without waiting for the buttons to fold: the menu counts as
    // closed and time runs from the start of the fold.
    EXPECT_FALSE(panel().openMenu);
    EXPECT_FALSE(active("popup"));
    EXPECT_EQ(timeScale(), 1);
}

TEST_F(ShellSettings, HomeButtonWhileTheNextButtonShowsPutsThePanelAway) {
    open("ShellTestRoom");
    run(0.1f);
    openMenu();
    GameManager::Instance().allScenesNextButtonCheck = true;
    ConfirmationPopup::canPressEscape = false;  // as the room's close leaves it
    // With the next button showing, home asks nothing: no popup opens, the panel is hidden, and
    // the pause the open menu held is given back.
    part<ConfirmationPopup>("HomeConfirmation").HomeButtonClickEvent();
    EXPECT_FALSE(active("popup"));
    EXPECT_FALSE(active("colliderObject"));
    EXPECT_FALSE(active("SettingsPanel"));
    EXPECT_EQ(timeScale(), 1);
}

// A room's close puts the panel away whatever its menu is doing: the gear tapped in the half second
// before it must leave no pause, no blocker and no folded-out button behind, and the panel answers
// again when it is shown.
TEST_F(ShellSettings, PuttingThePanelAwayFoldsItsMenuWhateverItWasDoing) {
    struct Case {
        const char* while_;
        float openFor;   // seconds between the gear and putting the panel away
        bool closeFirst; // the close button was tapped before
    };
    // 0.1 s falls inside the fan-out and 0.6 s after it. The third case taps close first, so the
    // panel is hidden while its buttons are folding.
    for (const Case& c : {Case{"opening", 0.1f, false}, Case{"open", 0.6f, false}, Case{"closing", 0.6f, true}}) {
        SCOPED_TRACE(c.while_);
        openWithMusic("ShellTestRoom");
        std::vector<Vec3> before = buttonPlaces();
        tap("settings");
        run(c.openFor);
        if (c.closeFirst) tap("close");
        object("SettingsPanel").setActive(false);
        // A second passes with the panel hidden, so a move that was still running would show up as
        // a late pause or a shifted button.
        run(1);
        EXPECT_EQ(timeScale(), 1);
        EXPECT_EQ(AudioListener::volume(), 1);
        EXPECT_TRUE(music().isPlaying());
        EXPECT_TRUE(GameManager::Instance().isDrag);
        // activeSelf reads the object's own flag, so a hidden parent can't make this check pass.
        EXPECT_FALSE(object("blackBG").activeSelf());
        EXPECT_FALSE(object("colliderOfBG").activeSelf());
        EXPECT_FALSE(panel().openMenu);
        EXPECT_EQ(buttonPlaces(), before);
        // Shown again, the panel must pause and resume as before, which shows that no
        // half-finished state was kept.
        object("SettingsPanel").setActive(true);
        openMenu();
        EXPECT_EQ(timeScale(), 0);
        closeMenu();
        EXPECT_EQ(timeScale(), 1);
    }
}

TEST_F(ShellSettings, AfterARoomIsFinishedTheBackKeyOpensNoPopup) {
    open("Selection");
    run(0.1f);
    // The flag silences the back key and nothing else: the home button further down still opens
    // the popup.
    ConfirmationPopup::canPressEscape = false;
    backKey();
    EXPECT_FALSE(active("popup"));
    EXPECT_EQ(timeScale(), 1);
    tap("settings");
    run(0.5f);
    tap("home");
    EXPECT_TRUE(active("popup"));
}

}  // namespace
}  // namespace game::shelltest
