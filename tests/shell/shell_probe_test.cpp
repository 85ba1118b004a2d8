#include "game/shell/settings/ShellProbe.h"
#include "runtime/services/Application.h"
#include "tests/shell/ShellWorld.h"

namespace game::shelltest {
namespace {

using namespace tt;

// Chaos disturbs only a game at rest. A tap button answers a few frames after the finger lifts, and a
// full-screen ad pauses the app with the time scale left at 1: neither is rest, or a disturbance
// lands on the menu the tap is opening, or closes the ad the walkthrough is about to look at.
struct ShellProbe : ShellWorld {};

TEST_F(ShellProbe, TheShellIsNotAtRestWhileATapIsAnsweredOrAnAdCoversTheApp) {
    LoadingScreen::PreviousScene = "MainMenu";
    open("MainMenu");
    run(5);
    const GameProbe probe = shellProbe();
    ASSERT_TRUE(probe.atRest());

    std::optional<Vec2> gear = PointerRouter::pressPoint(object("SettingsCanvas/px/SettingsPanel/menu/settings"));
    ASSERT_TRUE(gear.has_value());
    Input::get().mouseDown(*gear);
    frame();
    Input::get().mouseUp(*gear);
    int frames = 0;
    for (; frames < 30 && !SettingPanel::instance->openMenu; ++frames) {
        frame();
        EXPECT_FALSE(probe.atRest()) << "frame " << frames << " after the gear lifted";
    }
    EXPECT_TRUE(SettingPanel::instance->openMenu);
    run(1);
    SettingPanel::instance->CrossButton();
    run(2);
    ASSERT_TRUE(probe.atRest());

    Application::get().setCovered(true);
    EXPECT_FALSE(probe.atRest());
    Application::get().setCovered(false);
    EXPECT_TRUE(probe.atRest());
}

}  // namespace
}  // namespace game::shelltest
