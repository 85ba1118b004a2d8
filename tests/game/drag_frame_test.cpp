#include <functional>
#include <set>

#include "game/rooms/bathroom/BathroomDrag.h"
#include "game/rooms/bedroom/BedroomScene.h"
#include "game/rooms/common/DragFrame.h"
#include "game/rooms/garden/GardenScene.h"
#include "game/rooms/kitchen/KitchenDrag.h"
#include "runtime/physics/Rigidbody.h"
#include "tests/game/GameWorld.h"

using namespace tt;
using namespace game;
using gametest::expectNear;

namespace {

// The kitchen's frame, reporting which drag frames the movement gate lets through.
struct GateProbe : DragFrame {
    GateProbe() : DragFrame({.controllerName = "KitchenScene", .pressVoices = 0}) {}
    std::vector<bool> counted;
    void itemDrag(bool counts) override { counted.push_back(counts); }
};

struct DragFrameTest : gametest::GameWorld {
    std::vector<bool> takeCounted(GateProbe& probe) { return std::exchange(probe.counted, {}); }
    void glide(int frames, Vec3 step) {
        for (int i = 0; i < frames; ++i) moveFinger(finger + step);
    }
    void rest(int frames) {
        for (int i = 0; i < frames; ++i) frame();
    }
};

const Vec3 kStep{0.1f, 0, 0};

TEST_F(DragFrameTest, MovementGateCountsEverySecondFrameOfSteadyMovementAndNoneAtRest) {
    GameObject& cloth = item("cloth");
    GateProbe& gate = cloth.add<GateProbe>();
    frame();
    press({0, 0, 0});
    glide(6, kStep);
    EXPECT_EQ(takeCounted(gate), (std::vector<bool>{false, true, false, true, false, true}));
    rest(4);
    EXPECT_EQ(takeCounted(gate), (std::vector<bool>(4, false)));
    glide(2, kStep);
    EXPECT_EQ(takeCounted(gate), (std::vector<bool>{true, false}));
}

// Let go after an uncounted frame, the gate keeps the last drag position; the release puts the item
// back at its return point, so the first frame of the next hold finds it moved, even at rest.
TEST_F(DragFrameTest, MovementGateStateSurvivesAReleaseAndANewPress) {
    GameObject& cloth = item("cloth");
    GateProbe& gate = cloth.add<GateProbe>();
    frame();
    press({0, 0, 0});
    glide(3, kStep);
    release();
    EXPECT_EQ(gate.flag1, 1);
    expectNear(gate.myPos, {0.3f, 0, 0});
    takeCounted(gate);

    press({0, 0, 0});
    rest(3);
    EXPECT_EQ(takeCounted(gate), (std::vector<bool>{true, false, false}));
}

// Switched off in the middle of a drag and on again, the item takes the same finger's next press.
TEST_F(DragFrameTest, AnItemSwitchedOffMidDragTakesTheNextPress) {
    struct PressProbe : DragFrame {
        PressProbe() : DragFrame({.controllerName = "KitchenScene", .pressVoices = 0}) {}
        int presses = 0;
        void itemPress() override { ++presses; }
    };
    GameObject& driver = item("screwdriver");
    PressProbe& probe = driver.add<PressProbe>();
    frame();
    press({0, 0, 0});
    driver.setActive(false);
    release();
    driver.setActive(true);
    driver.setPosition({0, 0, 0});
    frame();
    press({0, 0, 0});
    EXPECT_EQ(probe.presses, 2);
}

using DragFactory = std::function<DragFrame&(GameObject&)>;

template <class Drag>
DragFactory dragOf() {
    return [](GameObject& o) -> DragFrame& { return o.add<Drag>(); };
}

struct ReturnCase {
    const char* room;
    DragFactory add;
    Vec3 expected;  // where the item goes on release
};

// The room moves the item after its drag behaviour started; a garden item still goes back to where
// it stood then, the others to where the press found it. Z is 0 while dragged and comes back.
TEST_F(DragFrameTest, ReleaseReturnsToTheReturnPoint) {
    const Vec3 started{1, 1, 0.5f};
    const Vec3 moved{2, 2, 0.5f};
    const ReturnCase cases[] = {{"garden", dragOf<GardenDrag>(), started},
                                {"kitchen", dragOf<KitchenDrag>(), moved},
                                {"bedroom", dragOf<BedroomDrag>(), moved}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.room);
        GameObject& waste = item(std::string("waste_") + c.room, started);
        c.add(waste);
        frame();
        waste.setPosition(moved);
        press({2.2f, 2.1f, 0});
        moveFinger({-3, 0, 0});
        expectNear(waste.position(), {-3.2f, -0.1f, 0});
        release();
        expectNear(waste.position(), c.expected);
        waste.destroy();
        frame();
    }
}

struct VoiceCase {
    const char* room;
    DragFactory add;
    bool voiceBeforeOffset;
};

// Each press plays one of "random1".."random7"; the bathroom plays it before taking the offset.
TEST_F(DragFrameTest, EveryPressPlaysOneOfSevenPressVoices) {
    pressVoices();
    const VoiceCase cases[] = {{"kitchen", dragOf<KitchenDrag>(), false},
                               {"bathroom", dragOf<BathroomDrag>(), true},
                               {"bedroom", dragOf<BedroomDrag>(), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.room);
        GameObject& tool = item(std::string("tool_") + c.room);
        DragFrame& drag = c.add(tool);
        frame();
        std::vector<Vec3> offsetAtVoice;
        audio.onPlay = [&](const std::string&) { offsetAtVoice.push_back(drag.offset); };
        audio.takePlayed();
        std::set<std::string> heard;
        for (int i = 0; i < 60; ++i) {
            press({0.3f, 0.2f, 0});
            std::vector<std::string> played = audio.takePlayed();
            ASSERT_EQ(played.size(), 1u);
            heard.insert(played[0]);
            release();
            if (i == 0) {
                Vec3 before = offsetAtVoice.at(0);
                Vec3 fresh = drag.offset;
                EXPECT_NEAR(fresh.x, -0.3f, 1e-4);
                EXPECT_EQ(before.x == fresh.x, !c.voiceBeforeOffset);
            }
        }
        std::set<std::string> seven;
        for (int n = 1; n <= 7; ++n) seven.insert("common/random" + std::to_string(n));
        EXPECT_EQ(heard, seven);
        audio.onPlay = nullptr;
        tool.destroy();
        frame();
    }
}

// With the settings panel open a press, a drag frame and a release only raise their events.
TEST_F(DragFrameTest, ClosedGateOnlyRaisesTheEvents) {
    pressVoices();
    GameObject& cup = item("cup");
    KitchenDrag& drag = cup.add<KitchenDrag>();
    int downs = 0, moves = 0, ups = 0;
    drag.ActionDownEvent.subscribe([&] { ++downs; });
    drag.ActionMoveEvent.subscribe([&] { ++moves; });
    drag.ActionUpEvent.subscribe([&] { ++ups; });
    frame();
    audio.takePlayed();
    GameManager::Instance().isDrag = false;

    press({0.3f, 0, 0});
    moveFinger({2, 1, 0});
    release();
    expectNear(cup.position(), {0, 0, 0});
    expectNear(drag.offset, {0, 0, 0});
    EXPECT_TRUE(audio.played.empty());
    EXPECT_EQ(downs, 1);
    EXPECT_GE(moves, 1);
    EXPECT_EQ(ups, 1);
}

// The panel opens while the item is held: it stays where it was, is not sent back on release, and
// after the panel closes it follows with the offset of its last press.
TEST_F(DragFrameTest, ItemHeldWhenThePanelOpensIsNotReturned) {
    GameObject& cup = item("cup");
    cup.add<KitchenDrag>();
    frame();
    press({0.3f, 0, 0});
    moveFinger({2, 1, 0});
    expectNear(cup.position(), {1.7f, 1, 0});

    GameManager::Instance().isDrag = false;
    moveFinger({3, -1, 0});
    expectNear(cup.position(), {1.7f, 1, 0});
    GameManager::Instance().isDrag = true;
    moveFinger({4, 0, 0});
    expectNear(cup.position(), {3.7f, 0, 0});
    GameManager::Instance().isDrag = false;
    release();
    expectNear(cup.position(), {3.7f, 0, 0});
}

// With several fingers down, an item pressed by the second finger follows that finger, not the first.
TEST_F(DragFrameTest, ItemFollowsTheFingerThatPressedIt) {
    GameObject& cup = item("cup", {2, 0, 0});
    cup.add<KitchenDrag>();
    frame();
    Input& input = Input::get();
    input.touchDown(0, screen({-4, 2, 0}));
    frame();
    input.touchDown(1, screen({2.2f, 0, 0}));
    frame();
    input.touchMove(1, screen({3.2f, 1, 0}));
    frame();
    expectNear(cup.position(), {3, 1, 0}, 0.02f);
    input.touchMove(0, screen({-6, -2, 0}));
    frame();
    expectNear(cup.position(), {3, 1, 0}, 0.02f);
    input.touchUp(1, screen({3.2f, 1, 0}));
    frame();
    expectNear(cup.position(), {2, 0, 0});
}

// A second finger pressed on the held item neither presses it again nor drags it: the press voice
// plays once, and the first finger's release sends it back to where that finger pressed it.
TEST_F(DragFrameTest, ASecondFingerOnTheHeldItemIsIgnored) {
    pressVoices();
    GameObject& cup = item("cup", {2, 0, 0});
    KitchenDrag& drag = cup.add<KitchenDrag>();
    int downs = 0;
    drag.ActionDownEvent.subscribe([&] { ++downs; });
    frame();
    audio.takePlayed();
    Input& input = Input::get();
    input.touchDown(0, screen({2.2f, 0, 0}));
    frame();
    input.touchMove(0, screen({-2, 1, 0}));
    frame();
    input.touchDown(1, screen({-2, 1, 0}));
    frame();
    input.touchMove(1, screen({4, -3, 0}));
    frame();
    EXPECT_EQ(audio.takePlayed().size(), 1u);
    EXPECT_EQ(downs, 1);
    expectNear(cup.position(), {-2.2f, 1, 0}, 0.02f);
    input.touchUp(0, screen({-2, 1, 0}));
    frame();
    expectNear(cup.position(), {2, 0, 0});
    input.touchUp(1, screen({4, -3, 0}));
    frame();
    expectNear(cup.position(), {2, 0, 0});
}

// The garden speaks only for the items it names, by name or by tag, with eight voices.
TEST_F(DragFrameTest, GardenPressVoicesOnlyForTheNamedItems) {
    pressVoices();
    GameObject& shovel = item("shovel", {-3, 0, 0});
    GameObject& bottle = item("bottle", {0, 0, 0});
    GameObject& can = item("can", {3, 0, 0});
    can.tag = "Waste";
    for (GameObject* o : {&shovel, &bottle, &can}) o->add<GardenDrag>();
    frame();
    audio.takePlayed();
    std::set<std::string> heard;
    for (int i = 0; i < 80; ++i) {
        press({-3, 0, 0});
        release();
        press({3, 0, 0});
        release();
        for (auto& clip : audio.takePlayed()) heard.insert(clip);
    }
    EXPECT_EQ(heard.size(), 8u);
    EXPECT_TRUE(heard.count("common/random8"));
    press({0, 0, 0});
    release();
    EXPECT_TRUE(audio.takePlayed().empty());
}

// A mower-like frame: pushed by its rigid body toward pointer + offset, only ever to the right, its
// wheels turning; on release it stops where it is; its engine sound runs while held.
struct MowerProbe : DragFrame {
    MowerProbe()
        : DragFrame({.controllerName = "GardenScene",
                     .pressVoices = 0,
                     .pressSound = "lawnmower",
                     .returnPoint = ReturnPoint::None,
                     .following = Following::RigidBodyRightward,
                     .movementGate = false,
                     .restoreSortOrder = false}) {}
    int drags = 0;
    void itemDrag(bool) override { ++drags; }
};

TEST_F(DragFrameTest, RigidBodyFollowingPushesRightOnlyAndStaysOnRelease) {
    sound("lawnmower", "garden/lawnmower");
    GameObject& mower = item("grass trimmer1", {-4, 0, 0});
    GameObject& wheel1 = make("wheel1");
    GameObject& wheel2 = make("wheel2");
    wheel1.setParent(&mower);
    wheel2.setParent(&mower);
    auto& body = mower.add<Rigidbody>();
    body.useGravity = false;
    body.isKinematic = true;
    auto& drag = mower.add<MowerProbe>();
    frame();
    audio.takePlayed();

    press({-4, 0, 0});
    EXPECT_EQ(audio.takePlayed(), (std::vector<std::string>{"garden/lawnmower"}));
    moveFinger({-3, 0, 0});
    EXPECT_FALSE(body.isKinematic);
    expectNear(body.velocity, {2, 0, 0}, 0.05f);
    for (int i = 0; i < 30; ++i) moveFinger({-1, 0, 0});
    float reached = mower.position().x;
    EXPECT_GT(reached, -3);
    EXPECT_LT(reached, -1);
    EXPECT_LT(wheel1.localEulerAngles().z, 0);
    EXPECT_FLOAT_EQ(wheel1.localEulerAngles().z, wheel2.localEulerAngles().z);
    EXPECT_FLOAT_EQ(wheel1.localEulerAngles().z, drag.Temp * -6);

    moveFinger({-6, 0, 0});  // to the left: held still
    EXPECT_TRUE(body.isKinematic);
    float heldAt = mower.position().x;
    moveFinger({-7, 0, 0});
    EXPECT_FLOAT_EQ(mower.position().x, heldAt);
    EXPECT_GE(heldAt, reached);

    moveFinger({2, 0, 0});
    release();
    expectNear(body.velocity, {0, 0, 0});
    float left = mower.position().x;
    run(0.5f);
    EXPECT_FLOAT_EQ(mower.position().x, left);
    EXPECT_GT(left, -4);
    EXPECT_GE(drag.drags, 33);
}

// A handle-like frame: no isDrag gate, no following, no return, a circle collider; the item's own
// drag handling runs on every drag frame and retiring removes the circle.
struct HandleProbe : DragFrame {
    HandleProbe()
        : DragFrame({.controllerName = "LaundryScene",
                     .isDragGate = false,
                     .pressVoices = 0,
                     .returnPoint = ReturnPoint::None,
                     .following = Following::None,
                     .movementGate = false,
                     .restoreSortOrder = false,
                     .showCursorOnRelease = false,
                     .collider = DragCollider::Circle}) {}
    int drags = 0;
    void itemDrag(bool counts) override { drags += counts ? 1 : 0; }
};

TEST_F(DragFrameTest, TurningFrameHasNoGateNoFollowingAndACircleCollider) {
    GameObject& handle = make("screwdriver front", {1, 1, 0});
    auto& drag = handle.add<HandleProbe>();
    ASSERT_NE(handle.get<CircleCollider2D>(), nullptr);
    EXPECT_EQ(handle.get<BoxCollider>(), nullptr);
    handle.get<CircleCollider2D>()->setRadius(0.5f);
    frame();
    GameManager::Instance().isDrag = false;
    Input::get().cursorVisible = false;
    press({1, 1, 0});
    moveFinger({2, 2, 0});
    moveFinger({2, 2, 0});
    release();
    EXPECT_EQ(drag.drags, 2);
    expectNear(handle.position(), {1, 1, 0});
    EXPECT_FALSE(Input::get().cursorVisible);
    Input::get().cursorVisible = true;

    retire(handle);
    frame();
    EXPECT_EQ(handle.get<CircleCollider2D>(), nullptr);
    EXPECT_EQ(handle.get<DragFrame>(), nullptr);
}

}  // namespace
