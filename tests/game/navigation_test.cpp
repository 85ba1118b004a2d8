/*
 * Follows a scene change through the loading screen: the static PreviousScene and SceneName carry
 * the request, the loading scene fills its bar for a second and then opens the named scene. The
 * last test checks the camera sizing on its own.
 */
#include "game/shell/LoadingScreen.h"
#include "game/shell/ShellBehaviours.h"
#include "runtime/ui/UIImage.h"
#include "runtime/ui/UIText.h"
#include "tests/game/RoomWorld.h"

using namespace tt;
using namespace game;

namespace {

struct NavigationTest : gametest::RoomWorld {
    // Looked up on each call and null when there is no "fill" object.
    UIImage* bar() const {
        GameObject* o = e.find("fill");
        return o ? o->get<UIImage>() : nullptr;
    }
};

TEST_F(NavigationTest, LoadingSceneFillsItsBarInASecondThenLoadsTheNamedScene) {
    LoadingScreen::PreviousScene = "KitchenScene";
    LoadingScreen::SceneName = "Selection";
    ASSERT_TRUE(e.scenes().loadNow("0.LoadingScene"));
    frame();
    EXPECT_TRUE(Log::contains("PreviousScene: KitchenScene"));
    EXPECT_EQ(e.find("loading")->get<UIText>()->text(), "Loading...");
    run(0.5f);
    EXPECT_NEAR(bar()->getFillAmount(), 0.5f, 0.02f);
    // 0.95 s in total, just short of the full second; the next 0.1 s crosses it.
    run(0.45f);
    EXPECT_EQ(e.scenes().activeName(), "0.LoadingScene");
    run(0.1f);
    EXPECT_EQ(e.scenes().activeName(), "Selection");
}

TEST_F(NavigationTest, UnknownSceneNameIsLoggedAndLeadsBackToTheSelectionScreen) {
    LoadingScreen::SceneName = "Nowhere";
    ASSERT_TRUE(e.scenes().loadNow("0.LoadingScene"));
    run(1.2f);
    EXPECT_EQ(e.scenes().activeName(), "Selection");
    bool logged = false;
    for (const LogLine& line : Log::lines())
        logged |= line.level == LogLevel::Error && line.text.find("\"Nowhere\"") != std::string::npos;
    EXPECT_TRUE(logged);
    // No previous scene was named here, and the log line says null for it.
    EXPECT_TRUE(Log::contains("PreviousScene: null"));
}

TEST_F(NavigationTest, LoadingScreenActivateGoesWhereTheRequestAlreadyPoints) {
    LoadingScreen::PreviousScene = "Selection";
    LoadingScreen::SceneName = "Selection";
    LoadScene& loader = make("loader").add<LoadScene>();
    loader.LoadNewScene("");
    frame();
    EXPECT_EQ(e.scenes().activeName(), "test");
    // The request alone left "test" active for a frame; this message makes the switch.
    loader.gameObject().send("LoadingScreenActivate", 4);
    frame();
    EXPECT_EQ(e.scenes().activeName(), "0.LoadingScene");
    EXPECT_EQ(LoadingScreen::PreviousScene, "Selection");
    run(1.1f);
    EXPECT_EQ(e.scenes().activeName(), "Selection");
}

TEST_F(NavigationTest, PixelPerfectCameraSizesToHalfTheScreenHeightInUnits) {
    Camera::setScreenSize({1920, 1080});
    GameObject& cam = make("ui camera");
    Camera& c = cam.add<Camera>();
    cam.add<UPixelPerfectCamera>();
    // 1080 / 2 = 540 pixels, at 100 pixels to a unit 5.4.
    EXPECT_FLOAT_EQ(c.orthographicSize, 5.4f);
    // The screen size is static and outlives this test, so it is set back for the tests that
    // follow.
    Camera::setScreenSize({1280, 723});
}

}  // namespace
