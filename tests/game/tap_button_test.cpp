/*
 * Presses, slides and lifts a simulated finger on one TapButton and checks what it shows and which
 * handlers it calls. The fixture wires a button object to a separate room object by handler name,
 * and the tests then mix pointer input with stretches of run time. What the room recorded, the
 * sprite image, the scale and buttonDown are the state they compare.
 */
#include "game/ui/TapButton.h"
#include "runtime/render/Sprite.h"
#include "tests/game/GameWorld.h"

using namespace tt;
using namespace game;
using gametest::expectNear;

namespace {

// The room side of a button: counts the handler calls and keeps the last argument.
struct Receiver : Behaviour {
    int downs = 0;
    std::vector<int> ups;
    void awake() override {
        handle("pressHidden", [this] { ++downs; });
        handle("tapHiddenObjs", [this](int n) { ups.push_back(n); });
    }
};

// The button's fields are filled in before the first frame runs, so the button never runs a frame
// half wired.
struct TapButtonTest : gametest::GameWorld {
    Receiver* room = nullptr;
    TapButton* button = nullptr;
    Sprite* sprite = nullptr;
    BoxCollider* box = nullptr;

    TapButtonTest() {
        room = &make("BathroomScene").add<Receiver>();
        GameObject& hidden = make("hidden3", {1, 0, 0});
        // A start scale other than 1 shows that growing multiplies: {2, 2, 1} times 1.1 is {2.2,
        // 2.2, 1.1}, and shrinking must return to {2, 2, 1}, not to 1.
        hidden.setLocalScale({2, 2, 1});
        sprite = &hidden.add<Sprite>();
        sprite->frames = {"t/up", "t/down", "t/pressed"};
        sprite->image = "t/up";
        box = &hidden.add<BoxCollider>();
        box->setSize({1, 1, 0.2f});
        button = &hidden.add<TapButton>();
        button->ObjectNumber = 3;
        button->targetObject = &room->gameObject();
        button->TouchDown = "pressHidden";
        button->TouchUp = "tapHiddenObjs";
        button->buttonUpSprite = "t/up";
        button->buttonDownSprite = "t/down";
        button->buttonPressedSprite = "t/pressed";
        frame();
    }
    GameObject& hidden() const { return button->gameObject(); }
    // Holding for 0.2 s lets the growth finish before the lift, and the 0.5 s afterwards covers
    // the shrink and the return to the up sprite.
    void tap(Vec3 at = {1, 0, 0}) {
        press(at);
        run(0.2f);
        release();
        run(0.5f);
    }
};

TEST_F(TapButtonTest, LiftOverTheButtonCallsTheHandlerWithItsNumber) {
    press({1, 0, 0});
    run(0.2f);
    expectNear(hidden().localScale(), {2.2f, 2.2f, 1.1f});
    EXPECT_EQ(sprite->image, "t/down");
    EXPECT_EQ(room->downs, 1);
    EXPECT_TRUE(room->ups.empty());
    release();
    // The call and the shrink are done within 0.1 s, while the pressed sprite stays longer and
    // gives way to the up sprite by 0.4 s.
    run(0.1f);
    EXPECT_EQ(room->ups, std::vector<int>{3});
    expectNear(hidden().localScale(), {2, 2, 1});
    EXPECT_EQ(sprite->image, "t/pressed");
    run(0.3f);
    EXPECT_EQ(sprite->image, "t/up");
    EXPECT_FALSE(button->buttonDown);
}

// Number 0 passes no argument; a handler that takes one then gets 0.
TEST_F(TapButtonTest, NumberZeroCallsTheHandlerWithoutAnArgument) {
    button->ObjectNumber = 0;
    tap();
    EXPECT_EQ(room->ups, std::vector<int>{0});
}

TEST_F(TapButtonTest, SlidingOffCallsNoHandlerAndShrinksBackWithTheUpSprite) {
    press({1, 0, 0});
    run(0.2f);
    moveFinger({5, 3, 0});
    run(0.2f);
    expectNear(hidden().localScale(), {2, 2, 1});
    EXPECT_EQ(sprite->image, "t/up");
    release();
    run(0.5f);
    EXPECT_TRUE(room->ups.empty());
    EXPECT_EQ(sprite->image, "t/up");
    EXPECT_FALSE(button->buttonDown);
}

// The finger slides off and lifts before the button has finished growing: where it lifted decides.
TEST_F(TapButtonTest, ALiftAwayDuringTheGrowIsNoTap) {
    press({1, 0, 0});
    // No time is run between press and release, so the lift comes while the button is still
    // growing.
    moveFinger({3.5f, 0, 0});
    release();
    run(0.5f);
    EXPECT_TRUE(room->ups.empty());
    EXPECT_EQ(sprite->image, "t/up");
    expectNear(hidden().localScale(), {2, 2, 1});
    EXPECT_FALSE(button->buttonDown);
}

TEST_F(TapButtonTest, SlidingOffAndBackOnGrowsAgainAndCompletesTheTap) {
    press({1, 0, 0});
    run(0.2f);
    moveFinger({5, 3, 0});
    run(0.2f);
    // The finger returns off centre, at 0.3 and 0.2 from the middle, so coming back does not
    // depend on hitting the first point.
    moveFinger({1.3f, 0.2f, 0});
    run(0.2f);
    expectNear(hidden().localScale(), {2.2f, 2.2f, 1.1f});
    EXPECT_EQ(sprite->image, "t/down");
    release();
    run(0.5f);
    EXPECT_EQ(room->ups, std::vector<int>{3});
}

TEST_F(TapButtonTest, ANearerColliderBlocksThePress) {
    GameObject& cover = item("cover", {1, 0, -1});
    tap();
    EXPECT_EQ(room->downs, 0);
    EXPECT_TRUE(room->ups.empty());
    cover.destroy();
    // A frame passes after the destroy, so the second tap meets a world without the cover.
    frame();
    tap();
    EXPECT_EQ(room->ups, std::vector<int>{3});
}

TEST_F(TapButtonTest, WorksWhileTheGameIsPaused) {
    // With the time scale at 0 the growth, the call and the sprite changes must still finish, so
    // they cannot depend on scaled game time.
    e.time().timeScale = 0;
    press({1, 0, 0});
    run(0.2f);
    expectNear(hidden().localScale(), {2.2f, 2.2f, 1.1f});
    release();
    run(0.5f);
    EXPECT_EQ(room->ups, std::vector<int>{3});
    expectNear(hidden().localScale(), {2, 2, 1});
    EXPECT_EQ(sprite->image, "t/up");
}

// The button itself stays enabled. The single 3 at the end also shows that the blocked tap was not
// kept and delivered later.
TEST_F(TapButtonTest, DisablingTheBoxColliderAloneStopsNewPresses) {
    box->setEnabled(false);
    tap();
    EXPECT_EQ(room->downs, 0);
    box->setEnabled(true);
    tap();
    EXPECT_EQ(room->ups, std::vector<int>{3});
}

}  // namespace
