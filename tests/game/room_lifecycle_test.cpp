/*
 * Plays a room from its intro to its exit and measures in game time when each stage shows. The
 * bubbles grow and type their lines, the ok button appears, and the "okbtn" message starts the
 * slide-out, the backdrop fade and the first link. A stage is found by waiting for a value on
 * screen, and its distance from an earlier stage is compared within a frame or so. The other tests
 * check the shared state that scene start and room close set, and the way out through the loading
 * scene.
 */
#include "game/rooms/kitchen/KitchenScene.h"
#include "game/rooms/laundry/LaundryScene.h"
#include "tests/game/RoomWorld.h"

using namespace tt;
using namespace game;
using gametest::expectNear;

namespace {

// Stages are seen only on whole frames of 1/60 s, so a tolerance of one half frame demands the
// exact frame, while two or three half frames let it come one frame early or late.
constexpr double kHalfFrame = 0.5 / 60;

struct RoomLifecycleTest : gametest::RoomWorld {
    // Runs until the condition holds and gives the game time of that frame.
    double timeWhen(const std::function<bool()>& condition, float limit = 30) {
        // A wait that runs out is reported here but does not end the test; the time returned is
        // then that of the last frame run.
        EXPECT_TRUE(runUntil(condition, limit));
        return now();
    }
    // A failed ASSERT leaves only this helper, so the calling test still goes on.
    void toOk() { ASSERT_TRUE(runUntil([&] { return ok->activeInHierarchy(); })); }
};

TEST_F(RoomLifecycleTest, SceneStartResetsTheSharedStateAndHidesTheSettingsPanel) {
    openRoom("KitchenScene", KitchenScene().intro());
    // Everything is set wrong before the first frame, so the checks after it prove a reset and not
    // a default.
    camera->aspect = 1;
    GameManager::Instance().isDrag = false;
    GameManager::Instance().allScenesNextButtonCheck = true;
    frame();
    EXPECT_FLOAT_EQ(camera->aspect, 1.7708334f);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(GameManager::Instance().isDrag);
    EXPECT_FALSE(GameManager::Instance().allScenesNextButtonCheck);
}

// The kitchen's grandmother types 37 characters at 0.05 s after a 0.5 s wait, then 0.3 s pass
// before the girl's bubble grows; the girl's 46 characters end with the ok button.
TEST_F(RoomLifecycleTest, TypingKeepsTheKitchenTimes) {
    RoomIntro intro = KitchenScene().intro();
    // The times below are worked out from these lengths, so a reworded line stops the test here.
    ASSERT_EQ(intro.grandmotherLine.size(), 37u);
    ASSERT_EQ(intro.girlLine.size(), 46u);
    openRoom("KitchenScene", intro);

    double grown = timeWhen([&] { return GM->localScale().x == -0.5f; });
    expectNear(GMOut->position(), {3.12f, -2.5f, 0});
    expectNear(LHOut->position(), {-3.12f, -2.5f, 0});
    double firstLetter = timeWhen([&] { return !text2->text().empty(); });
    EXPECT_NEAR(firstLetter - grown, 0.5, kHalfFrame);
    EXPECT_EQ(text2->text(), "I");
    EXPECT_EQ(audio.count("room/grandma"), 1);
    double lastLetter = timeWhen([&] { return text2->text() == intro.grandmotherLine; });
    // 37 letters have 36 gaps between them: 1.8 s from the first to the last.
    EXPECT_NEAR(lastLetter - firstLetter, 36 * 0.05, kHalfFrame);
    double girlGrows = timeWhen([&] { return LH->localScale().x > 0; });
    // The last letter is followed by its own 0.05 s too, so the bubble grows 1.85 + 0.3 = 2.15 s
    // after the first letter.
    EXPECT_NEAR(girlGrows - firstLetter, 37 * 0.05 + 0.3, kHalfFrame);

    double girlGrown = timeWhen([&] { return LH->localScale().x == 0.5f; });
    EXPECT_NEAR(girlGrown - girlGrows, 1, 2 * kHalfFrame);
    double girlFirst = timeWhen([&] { return !text1->text().empty(); });
    EXPECT_NEAR(girlFirst - girlGrown, 0.5, kHalfFrame);
    EXPECT_EQ(audio.count("room/girl"), 1);
    double okShown = timeWhen([&] { return ok->activeInHierarchy(); });
    EXPECT_NEAR(okShown - girlFirst, 46 * 0.05, kHalfFrame);
    EXPECT_EQ(text1->text(), intro.girlLine);
    EXPECT_EQ(room->firstLinks, 0);
}

TEST_F(RoomLifecycleTest, OkHidesBothBubblesAtOnceBeforeThePanelsMove) {
    openRoom("KitchenScene", KitchenScene().intro());
    toOk();
    room->gameObject().send("okbtn");
    // No frame has run since the message, so the bubbles must be hidden within the call itself.
    expectNear(GM->localScale(), {0, 0, 0});
    expectNear(LH->localScale(), {0, 0, 0});
    EXPECT_FALSE(ok->activeSelf());
    expectNear(GMOut->position(), {3.12f, -2.5f, 0});
    frame();
    EXPECT_GT(GMOut->position().x, 3.12f);
    expectNear(LHOut->position(), {-3.12f, -2.5f, 0});
}

struct SlideOutCase {
    const char* scene;
    RoomIntro intro;
    // GMOut ends at plus this x and LHOut at minus it.
    float slideOutX;
};

// The panels leave one after the other; then the log line, the backdrop fade and the first link.
TEST_F(RoomLifecycleTest, ClosingTheIntroSlidesOutFadesTheBackdropThenRunsTheFirstLink) {
    const SlideOutCase cases[] = {{"KitchenScene", KitchenScene().intro(), 15},
                                  {"LaundryScene", LaundryScene().intro(), 10.45f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        openRoom(c.scene, c.intro);
        toOk();
        // Without this the second case would find the line logged by the first.
        Log::clear();
        room->gameObject().send("okbtn");
        double gmOut = timeWhen([&] { return GMOut->position().x == c.slideOutX; });
        EXPECT_FLOAT_EQ(LHOut->position().x, -3.12f);
        double lhOut = timeWhen([&] { return LHOut->position().x == -c.slideOutX; });
        EXPECT_NEAR(lhOut - gmOut, 0.5, 2 * kHalfFrame);
        EXPECT_TRUE(Log::contains("end of conversation"));
        EXPECT_EQ(room->firstLinks, 0);
        EXPECT_FALSE(panel->activeSelf());
        double linked = timeWhen([&] { return room->firstLinks == 1; });
        EXPECT_NEAR(linked - lhOut, 0.2, 2 * kHalfFrame);
        EXPECT_EQ(bg->color.a, 0);
        EXPECT_EQ(bg->color.r, 0);
        EXPECT_TRUE(panel->activeSelf());
        // One more second would show a first link that runs again.
        run(1);
        EXPECT_EQ(room->firstLinks, 1);
    }
}

TEST_F(RoomLifecycleTest, RoomCloseShowsTheNextButtonAndLocksTheBackKey) {
    openRoom("KitchenScene", KitchenScene().intro());
    frame();
    // Scene start has hidden the panel; it must be showing for its hiding by roomClose to be seen.
    panel->setActive(true);
    bool stepsDoneFirst = false;
    // Records the state at the moment the hook runs, since checks made after roomClose returns
    // cannot tell which came first.
    room->onCloseExtras = [&] {
        stepsDoneFirst = next->activeSelf() && !ConfirmationPopup::canPressEscape && !panel->activeSelf();
    };
    room->roomClose();
    EXPECT_TRUE(next->activeSelf());
    EXPECT_FALSE(ConfirmationPopup::canPressEscape);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(stepsDoneFirst);
}

// The lock keeps the back key off a finished room's end screen only: the next room opens the home
// popup on the back key again.
TEST_F(RoomLifecycleTest, TheNextRoomGivesTheBackKeyBack) {
    openRoom("KitchenScene", KitchenScene().intro());
    frame();
    room->roomClose();
    EXPECT_FALSE(ConfirmationPopup::canPressEscape);
    openRoom("LaundryScene", LaundryScene().intro());
    frame();
    EXPECT_TRUE(ConfirmationPopup::canPressEscape);
}

// Leaving through the next button: the loading scene, then "Selection" a second later.
TEST_F(RoomLifecycleTest, NextButtonGoesToSelectionThroughTheLoadingScene) {
    openRoom("KitchenScene", KitchenScene().intro());
    frame();
    room->gameObject().send("nextButton");
    // Both names are set within the call, before the loading scene opens on the next frame.
    EXPECT_EQ(LoadingScreen::PreviousScene, "KitchenScene");
    EXPECT_EQ(LoadingScreen::SceneName, "Selection");
    frame();
    EXPECT_EQ(e.scenes().activeName(), "0.LoadingScene");
    // The first frame switched scenes; after this one the loading scene has written its log line,
    // and the one-second wait is measured from here.
    frame();
    EXPECT_TRUE(Log::contains("PreviousScene: KitchenScene"));
    double loaded = now();
    double selection = timeWhen([&] { return e.scenes().activeName() == "Selection"; }, 3);
    EXPECT_NEAR(selection - loaded, 1, 3 * kHalfFrame);
}

}  // namespace
