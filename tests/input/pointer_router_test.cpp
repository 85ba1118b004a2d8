/*
 * Feeds mouse and touch events to Input, steps the engine frame by frame and compares the down,
 * drag and up calls that reach the behaviours on the items. Those behaviours write to one shared
 * log, which is emptied before each step, so an expected list describes exactly one frame and its
 * order matters. Positions are given in world units and turned into screen points through the
 * scene's camera.
 */
#include <gtest/gtest.h>

#include <functional>

#include "runtime/core/Engine.h"
#include "runtime/input/Input.h"
#include "runtime/input/InputModule.h"
#include "runtime/input/PointerRouter.h"
#include "runtime/physics/Collider.h"
#include "runtime/physics/PhysicsModule.h"
#include "runtime/render/Camera.h"

using namespace tt;

namespace {

using Log = std::vector<std::string>;

// Writes each pointer call to the shared log under its own label. The log pointer starts out null
// and must be set before the first event arrives.
struct Grip : Behaviour {
    Log* log = nullptr;
    std::string label;
    bool follows = false;  // moves the item to the pointer, as drag behaviours do
    bool takesPointer() const override { return true; }
    void onPointerDown() override { log->push_back(label + " down"); }
    void onPointerDrag() override {
        log->push_back(label + " drag");
        if (!follows) return;
        Vec3 p = PointerRouter::get().pointerWorldPoint();
        gameObject().setPosition({p.x, p.y, 0});
    }
    void onPointerUp() override { log->push_back(label + " up"); }
};

// Takes what touches it out of the player's hand, as the dustbin does.
struct Catcher : Behaviour {
    // The item is fetched first because the collider that leads to it is itself removed here. With
    // both grip and collider gone, the bin carries the item as its child and the pointer no longer
    // moves it.
    void onTriggerEnter(Collider& other) override {
        GameObject& item = other.gameObject();
        item.remove<Grip>();
        item.remove(other);
        item.setParent(&gameObject());
    }
};

struct RouterTest : ::testing::Test {
    Engine e;
    Scene* scene = nullptr;
    Camera* camera = nullptr;
    Input* in = nullptr;
    Log log;
    // Input and physics are installed before the scene goes live. The raw scene and camera
    // pointers stay good after the move, since moving a unique_ptr hands over ownership without
    // moving the scene itself. The camera looks from z -10, so an item with a smaller z is nearer
    // to it.
    void SetUp() override {
        installInput(e);
        installPhysics(e);
        in = &Input::get();
        auto s = std::make_unique<Scene>("test");
        scene = s.get();
        GameObject& cam = scene->create("Main Camera");
        cam.tag = "MainCamera";
        cam.setPosition({0, 0, -10});
        camera = &cam.add<Camera>();
        e.scenes().setActive(std::move(s));
    }
    // Gives an item both things a press needs here: a collider to be hit and an enabled behaviour
    // that takes the pointer.
    GameObject& item(const std::string& name, Vec3 at) {
        GameObject& o = scene->create(name);
        o.setPosition(at);
        o.add<BoxCollider>();
        Grip& g = o.add<Grip>();
        g.log = &log;
        g.label = name;
        return o;
    }
    Vec2 screen(Vec3 world) const { return camera->worldToScreen(world).xy(); }
    // Clearing before the step keeps calls of earlier frames out of the result, which is returned
    // as a copy.
    Log frame() {
        log.clear();
        e.step(1.0f / 60);
        return log;
    }
};

// The frame of the down and the frame of the up carry no drag of their own. The drag goes on in
// frames where the pointer rests, and also at (4, 3), far outside the cup.
TEST_F(RouterTest, DownOnceThenDragEveryFrameWhileHeldEvenOffTheItemThenUpOnce) {
    item("cup", {0, 0, 0});
    in->mouseDown(screen({0, 0, 0}));
    EXPECT_EQ(frame(), Log{"cup down"});
    EXPECT_EQ(frame(), Log{"cup drag"});
    in->mouseMove(screen({4, 3, 0}));
    EXPECT_EQ(frame(), Log{"cup drag"});
    EXPECT_EQ(frame(), Log{"cup drag"});
    in->mouseUp(screen({4, 3, 0}));
    EXPECT_EQ(frame(), Log{"cup up"});
    EXPECT_EQ(frame(), Log{});
}

// Both events are queued before a single step, yet the down and the up come out in separate
// frames, so a behaviour gets a whole frame between them.
TEST_F(RouterTest, AQuickTapIsADownAndAnUp) {
    item("cup", {0, 0, 0});
    in->mouseDown(screen({0, 0, 0}));
    in->mouseUp(screen({0, 0, 0}));
    EXPECT_EQ(frame(), Log{"cup down"});
    EXPECT_EQ(frame(), Log{"cup up"});
}

// The target is settled when the press begins; moving onto the cup later does not pick it up.
TEST_F(RouterTest, APressOnEmptySpaceGoesNowhereEvenWhenDraggedOntoAnItem) {
    item("cup", {0, 0, 0});
    in->mouseDown(screen({3, 0, 0}));
    EXPECT_EQ(frame(), Log{});
    in->mouseMove(screen({0, 0, 0}));
    EXPECT_EQ(frame(), Log{});
    in->mouseUp(screen({0, 0, 0}));
    EXPECT_EQ(frame(), Log{});
}

// A window of another shape shows surroundings beside the picture; a tool waiting just past the
// camera's edge must not be taken from there.
TEST_F(RouterTest, APressBesideThePictureReachesNothingEvenAnItemLyingThere) {
    item("mop", {-8.6f, 0, 0});  // its collider reaches from -9.1 to -8.1; the picture ends at -8.85
    // Both points lie on the mop's collider, and only the picture's edge at -8.85 separates them:
    // -9.0 is outside and -8.7 inside. The two asserts confirm this on screen, where the edge is x
    // = 0.
    const Vec2 beside = screen({-9.0f, 0, 0}), inside = screen({-8.7f, 0, 0});
    ASSERT_LT(beside.x, 0);
    ASSERT_GT(inside.x, 0);
    EXPECT_EQ(PointerRouter::targetAt(beside), nullptr);
    in->mouseDown(beside);
    EXPECT_EQ(frame(), Log{});
    in->mouseMove(inside);
    EXPECT_EQ(frame(), Log{});
    in->mouseUp(inside);
    EXPECT_EQ(frame(), Log{});
    EXPECT_EQ(PointerRouter::targetAt(inside)->name, "mop");
    in->mouseDown(inside);
    EXPECT_EQ(frame(), Log{"mop down"});
    in->mouseMove(beside);  // once held, the tool follows the finger out of the picture
    EXPECT_EQ(frame(), Log{"mop drag"});
}

TEST_F(RouterTest, TheFrontMostColliderTakesThePressAndBlocksWhatIsBehind) {
    GameObject& back = item("back", {0, 0, 0});
    // The front item spans x -0.2 to 0.8, so it covers both the pressed point 0.1 and the centre
    // of the back item at 0.
    GameObject& front = item("front", {0.3f, 0, -1});
    in->mouseDown(screen({0.1f, 0, 0}));
    EXPECT_EQ(frame(), Log{"front down"});
    EXPECT_TRUE(PointerRouter::pressable(front));
    EXPECT_FALSE(PointerRouter::pressable(back));  // its centre is covered
    front.get<BoxCollider>()->setEnabled(false);
    EXPECT_TRUE(PointerRouter::pressable(back));
    // A collider that can be hit is not enough: without an enabled behaviour to take the pointer,
    // the item is not pressable.
    back.get<Grip>()->setEnabled(false);
    EXPECT_FALSE(PointerRouter::pressable(back));
}

struct MidDrag {
    const char* name;
    std::function<void(GameObject&)> cut;
    // Set when the cut destroys the object, after which the test must not touch its reference
    // again.
    bool destroys = false;
};

TEST_F(RouterTest, NothingMoreReachesAnItemWhoseGripOrColliderGoesMidDrag) {
    const std::vector<MidDrag> cases = {
        {"grip removed", [](GameObject& o) { o.remove<Grip>(); }},
        {"collider removed", [](GameObject& o) { o.remove<BoxCollider>(); }},
        {"collider disabled", [](GameObject& o) { o.get<BoxCollider>()->setEnabled(false); }},
        {"object deactivated", [](GameObject& o) { o.setActive(false); }},
        {"object destroyed", [](GameObject& o) { o.destroy(); }, true},
    };
    for (const MidDrag& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& cup = item("cup", {0, 0, 0});
        in->mouseDown(screen({0, 0, 0}));
        frame();
        EXPECT_EQ(frame(), Log{"cup drag"});
        c.cut(cup);
        EXPECT_EQ(frame(), Log{});
        if (!c.destroys) {  // switching back on while still held does not bring the press back
            cup.setActive(true);
            // In the case that removed the collider there is none to switch back on, hence the
            // null check.
            if (auto* collider = cup.get<BoxCollider>()) collider->setEnabled(true);
        }
        EXPECT_EQ(frame(), Log{});
        in->mouseUp(screen({0, 0, 0}));
        EXPECT_EQ(frame(), Log{});
        if (!c.destroys) cup.destroy();
        // This frame lets the destroyed cup go before the next case puts a new one in the same
        // place.
        frame();
    }
}

TEST_F(RouterTest, ASecondBehaviourKeepsGettingTheDragWhenTheFirstIsRemoved) {
    GameObject& cup = item("cup", {0, 0, 0});
    Grip& second = cup.add<Grip>();
    second.log = &log;
    second.label = "second";
    in->mouseDown(screen({0, 0, 0}));
    EXPECT_EQ(frame(), (Log{"cup down", "second down"}));
    // get returns the first Grip, the one labelled cup, so the second is left holding the press.
    cup.remove(*cup.get<Grip>());
    EXPECT_EQ(frame(), Log{"second drag"});
    in->mouseUp(screen({0, 0, 0}));
    EXPECT_EQ(frame(), Log{"second up"});
}

TEST_F(RouterTest, AnItemIsCaughtWhileHeldAndLettingGoDoesNothing) {
    GameObject& bin = scene->create("dustbin");
    bin.setPosition({3, 0, 0});
    bin.add<BoxCollider>().isTrigger = true;
    bin.add<Catcher>();
    GameObject& waste = item("waste", {0, 0, 0});
    waste.get<Grip>()->follows = true;
    in->mouseDown(screen({0, 0, 0}));
    frame();
    // The waste is carried over in steps with a frame each, so physics can notice it touching the
    // bin at x = 3.
    for (float x : {1.0f, 2.0f, 3.0f}) {
        in->mouseMove(screen({x, 0, 0}));
        frame();
    }
    EXPECT_EQ(waste.parent(), &bin);
    Vec3 caughtAt = waste.position();
    in->mouseMove(screen({-2, 0, 0}));
    EXPECT_EQ(frame(), Log{});
    in->mouseUp(screen({-2, 0, 0}));
    EXPECT_EQ(frame(), Log{});
    // The waste still has its caught position although the pointer went on to -2, because the Grip
    // that followed it is gone.
    EXPECT_EQ(waste.position(), caughtAt);
}

TEST_F(RouterTest, WithMultiTouchEachFingerHoldsItsOwnItemWithoutOnlyTheFirstCounts) {
    item("left", {-3, 0, 0});
    item("right", {3, 0, 0});
    in->touchDown(0, screen({-3, 0, 0}));
    in->touchDown(1, screen({3, 0, 0}));
    EXPECT_EQ(frame(), (Log{"left down", "right down"}));
    EXPECT_EQ(PointerRouter::get().pressedBy(1), e.find("right"));
    in->touchUp(1, screen({3, 0, 0}));
    EXPECT_EQ(frame(), (Log{"left drag", "right up"}));
    in->touchUp(0, screen({-3, 0, 0}));
    EXPECT_EQ(frame(), Log{"left up"});

    // With multi-touch off the second finger is ignored from down to up, and its lift does not end
    // the first finger's drag.
    in->multiTouchEnabled = false;
    in->touchDown(0, screen({-3, 0, 0}));
    in->touchDown(1, screen({3, 0, 0}));
    EXPECT_EQ(frame(), Log{"left down"});
    in->touchUp(1, screen({3, 0, 0}));
    EXPECT_EQ(frame(), Log{"left drag"});
}

TEST_F(RouterTest, ALoadedSceneStartsWithNoPressHeld) {
    item("cup", {0, 0, 0});
    in->mouseDown(screen({0, 0, 0}));
    frame();
    // The old scene goes away with the mouse button still down, so the router must drop its hold
    // on the cup and send neither a drag nor an up.
    e.scenes().setActive(std::make_unique<Scene>("next"));
    EXPECT_EQ(PointerRouter::get().pressedBy(-1), nullptr);
    EXPECT_EQ(frame(), Log{});
}

}  // namespace

// A tool made draggable in the frame it is pressed has its start (where it finds its room) first.
TEST_F(RouterTest, APressOnABehaviourAddedThisFrameRunsItsStartFirst) {
    // The log and label are set only after add returns, so start has to run in the following step
    // and not inside add, where the log is still null.
    struct Starting : Grip {
        void start() override { log->push_back(label + " start"); }
    };
    GameObject& tool = scene->create("tool");
    tool.add<BoxCollider>();
    Starting& s = tool.add<Starting>();
    s.log = &log;
    s.label = "tool";
    in->mouseDown(screen({0, 0, 0}));
    EXPECT_EQ(frame(), (Log{"tool start", "tool down"}));
    EXPECT_EQ(frame(), Log{"tool drag"});
}
