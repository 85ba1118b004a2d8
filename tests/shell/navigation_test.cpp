#include "game/shell/Navigation.h"
#include "game/shell/selection/SelectionScene.h"
#include "game/ui/TapButton.h"
#include "runtime/physics/Collider.h"
#include "runtime/ui/UIImage.h"
#include "tests/shell/ShellWorld.h"

namespace game::shelltest {
namespace {

using namespace tt;

struct ShellNavigation : ShellWorld {
    // What the menu looks at when it is created: it asks the ad manager for an interstitial unless
    // the navigation request says it comes from the menu itself (the start-up route's marker). Its
    // own start then marks the request, so this is read right after the frame the menu went live in.
    bool menuAsksForInterstitial() {
        EXPECT_EQ(e.scenes().activeName(), "MainMenu");
        return !previousSceneIs("MainMenu");
    }
    // Opens the menu as the splash scene's start-up route does.
    void arriveFromSplash() {
        LoadingScreen::PreviousScene = "MainMenu";
        open("MainMenu");
        run(0.1f);
    }
    // Opens the settings menu, taps home and answers yes; stops in the frame the menu is loaded.
    void answerHomeYes() {
        run(0.1f);
        tap("settings");
        run(0.6f);
        tap("home");
        std::optional<Vec2> yes = PointerRouter::pressPoint(object("yes"));
        ASSERT_TRUE(yes.has_value());
        Input::get().mouseDown(*yes);
        frame();
        Input::get().mouseUp(*yes);
        for (int i = 0; i < 30 && e.scenes().activeName() != "MainMenu"; ++i) frame();
    }
};

TEST_F(ShellNavigation, FirstArrivalAtTheMenuAsksForNoInterstitial) {
    LoadingScreen::PreviousScene = "MainMenu";  // as the splash scene's start-up route leaves it
    ASSERT_TRUE(e.scenes().load("MainMenu"));
    frame();
    EXPECT_FALSE(menuAsksForInterstitial());
    run(0.1f);
    EXPECT_EQ(LoadingScreen::PreviousScene, "MainMenu");
}

TEST_F(ShellNavigation, HomeFromSelectionReturnsToTheMenuWithOneInterstitial) {
    arriveFromSplash();
    open("Selection");
    run(0.1f);
    EXPECT_EQ(LoadingScreen::PreviousScene, "OtherScene");
    answerHomeYes();
    EXPECT_TRUE(menuAsksForInterstitial());
    EXPECT_EQ(LoadingScreen::PreviousScene, "OtherScene");
    EXPECT_EQ(timeScale(), 1);
    EXPECT_EQ(AudioListener::volume(), 1);
}

TEST_F(ShellNavigation, HomeFromARoomReturnsToTheMenuWithOneInterstitial) {
    arriveFromSplash();
    LoadingScreen::PreviousScene = "Selection";  // as the selection screen leaves it for a room
    open("ShellTestRoom");
    answerHomeYes();
    EXPECT_TRUE(menuAsksForInterstitial());
    EXPECT_EQ(LoadingScreen::PreviousScene, "Selection");
}

TEST_F(ShellNavigation, RoomNumbersNameTheirScenes) {
    const std::pair<int, const char*> table[] = {
        {1, "BedroomScene"}, {2, "KitchenScene"}, {3, "BathroomScene"}, {4, "GardenScene"}, {5, "LaundryScene"}};
    for (auto [num, scene] : table) EXPECT_EQ(SelectionScene::roomScene(num), scene) << num;
    for (int num : {0, 6, -1}) EXPECT_FALSE(SelectionScene::roomScene(num).has_value()) << num;
}

TEST_F(ShellNavigation, AChosenRoomGoesThroughTheLoadingSceneAboutASecondLater) {
    open("Selection");
    run(2);
    tap("SelButton3");
    run(0.8f);
    EXPECT_EQ(e.scenes().activeName(), "Selection");
    run(0.3f);
    EXPECT_EQ(e.scenes().activeName(), "0.LoadingScene");
    EXPECT_EQ(LoadingScreen::SceneName, "BathroomScene");
    EXPECT_EQ(LoadingScreen::PreviousScene, "Selection");
}

TEST_F(ShellNavigation, AfterAChoiceNoRoomButtonTakesTaps) {
    open("Selection");
    run(2);
    Vec3 sixth = object("SelButton6").localPosition();
    tap("SelButton2");
    for (int n = 1; n <= SelectionScene::kRooms; ++n) {
        GameObject& button = object("SelButton" + std::to_string(n));
        EXPECT_FALSE(button.get<TapButton>()->enabled()) << n;
        EXPECT_FALSE(button.get<Collider>()->enabled()) << n;
    }
    EXPECT_EQ(part<SelectionScene>("SelectionScene").SelButtonPress, 2);
    EXPECT_FALSE(active("SettingsPanel"));
    run(0.7f);
    EXPECT_EQ(part<UIImage>("SelButton4").color.a, 0);
    EXPECT_EQ(object("SelButton6").findChild("girl")->get<UIImage>()->color.a, 1);
    EXPECT_EQ(object("SelButton6").localPosition(), sixth);
}

TEST_F(ShellNavigation, OnlyAnArrivalFromTheMenuMarksTheSelectionScreen) {
    LoadingScreen::PreviousScene = "KitchenScene";
    open("Selection");
    run(0.1f);
    EXPECT_EQ(LoadingScreen::PreviousScene, "KitchenScene");
}

}  // namespace
}  // namespace game::shelltest
