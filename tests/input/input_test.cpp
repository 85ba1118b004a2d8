/*
 * Feeds raw touch, mouse and key events into the input module and checks what the game can read
 * after each engine step. Events wait until a frame takes them in, and a press and its release are
 * spread over separate frames so that neither is missed. The first finger also acts as the mouse,
 * which the tests check beside the touch list.
 */
#include <gtest/gtest.h>

#include "runtime/core/Engine.h"
#include "runtime/input/Input.h"
#include "runtime/input/InputModule.h"

using namespace tt;

namespace {

struct InputTest : ::testing::Test {
    Engine e;
    Input* in = nullptr;
    void SetUp() override {
        installInput(e);
        in = &Input::get();
        e.scenes().setActive(std::make_unique<Scene>("test"));
    }
    void frame() { e.step(1.0f / 60); }
    std::string phases() const {
        std::string out;
        for (const Touch& t : in->touches()) {
            // Indexed by the phase's numeric value, so the names must stay in the order of the
            // enum.
            static const char* names[] = {"began", "moved", "still", "ended", "cancelled"};
            out += (out.empty() ? "" : " ") + std::to_string(t.fingerId) + ":" + names[static_cast<int>(t.phase)];
        }
        return out;
    }
};

TEST_F(InputTest, ATouchBeginsMovesRestsEndsAndGoes) {
    in->touchDown(0, {10, 10});
    frame();
    EXPECT_EQ(phases(), "0:began");
    frame();
    EXPECT_EQ(phases(), "0:still");
    in->touchMove(0, {20, 10});
    frame();
    EXPECT_EQ(phases(), "0:moved");
    EXPECT_EQ(in->touches()[0].position, (Vec2{20, 10}));
    in->touchUp(0, {25, 10});
    frame();
    EXPECT_EQ(phases(), "0:ended");
    // The lifting event carries its own position, which replaces the last one moved to.
    EXPECT_EQ(in->touches()[0].position, (Vec2{25, 10}));
    frame();
    EXPECT_EQ(phases(), "");
}

// The first frame takes the press and the move, giving (6, 5). The release waits for the second
// frame and the new press for the third, so four events queued at once need three frames.
TEST_F(InputTest, APressAndReleaseInOneFrameAreSeenInTwo) {
    in->mouseDown({5, 5});
    in->mouseMove({6, 5});
    in->mouseUp({7, 5});
    in->mouseDown({8, 5});
    frame();
    EXPECT_TRUE(in->mouseButtonDown());
    EXPECT_TRUE(in->mouseButton());
    EXPECT_EQ(in->mousePosition(), (Vec2{6, 5}));
    frame();
    EXPECT_FALSE(in->mouseButtonDown());
    EXPECT_TRUE(in->mouseButtonUp());
    EXPECT_FALSE(in->mouseButton());
    EXPECT_EQ(in->mousePosition(), (Vec2{7, 5}));
    frame();
    EXPECT_TRUE(in->mouseButtonDown());
    frame();
    EXPECT_FALSE(in->mouseButtonDown());
    EXPECT_TRUE(in->mouseButton());
}

TEST_F(InputTest, TheFirstFingerDrivesTheMouseAndMultiTouchOffShowsOnlyIt) {
    in->touchDown(3, {100, 50});
    frame();
    in->touchDown(4, {300, 50});
    in->touchMove(3, {110, 50});
    frame();
    EXPECT_TRUE(in->mouseButton());
    EXPECT_FALSE(in->mouseButtonDown());
    EXPECT_EQ(in->mousePosition(), (Vec2{110, 50}));
    EXPECT_EQ(phases(), "3:moved 4:began");
    ASSERT_EQ(in->pointers().size(), 2u);
    // The first finger appears here under the mouse's id of -1, not its own 3, so one finger is
    // not counted as two pointers.
    EXPECT_EQ(in->pointers()[0].fingerId, -1);
    EXPECT_EQ(in->pointers()[1].fingerId, 4);

    // The switch filters what is read, so the second finger disappears at once, without a frame in
    // between.
    in->multiTouchEnabled = false;
    EXPECT_EQ(phases(), "3:moved");
    EXPECT_EQ(in->pointers().size(), 1u);
    in->touchUp(4, {300, 50});
    frame();
    EXPECT_TRUE(in->mouseButton());
    in->touchUp(3, {120, 50});
    // The lift and the new press come in the same frame, but the mouse shows the release first and
    // the new press one frame later.
    in->touchDown(5, {200, 60});  // a new finger takes over once the first has lifted
    frame();
    EXPECT_TRUE(in->mouseButtonUp());
    frame();
    EXPECT_TRUE(in->mouseButtonDown());
    EXPECT_EQ(phases(), "5:began");
}

TEST_F(InputTest, TheBackKeyIsDownForOneFramePerPress) {
    // Two presses before a frame are not merged: each gets its own frame, and the third frame
    // shows none.
    in->backKey();
    in->backKey();
    frame();
    EXPECT_TRUE(in->backKeyDown());
    frame();
    EXPECT_TRUE(in->backKeyDown());
    frame();
    EXPECT_FALSE(in->backKeyDown());
}

TEST_F(InputTest, ReleasesOfPointersThatAreNotDownChangeNothing) {
    in->mouseUp({1, 1});
    in->touchUp(2, {1, 1});
    in->touchMove(2, {1, 1});
    frame();
    EXPECT_FALSE(in->mouseButtonUp());
    EXPECT_EQ(phases(), "");
    EXPECT_TRUE(in->pointers().empty());
}

}  // namespace
