/*
 * Drives coroutines by stepping an engine with a fixed frame time and reads their progress from
 * strings they append to a list. Starting a routine runs it up to its first wait inside the call,
 * so entries made before that wait exist before a frame has passed. With frames of 1/60 s, a wait
 * of 0.5 s takes 30 frames and one of 0.1 s takes 6.
 */
#include <gtest/gtest.h>

#include "runtime/core/Engine.h"

using namespace tt;

namespace {

struct Counter : Behaviour {
    std::vector<std::string> trace;
    Routine steps() {
        trace.push_back("a");
        co_await wait(0.5f);
        trace.push_back("b");
        co_await waitRealtime(1.0f);
        trace.push_back("c");
        co_await nextFrame();
        trace.push_back("d");
    }
    Routine child() {
        co_await wait(0.1f);
        trace.push_back("child");
    }
    Routine parent() {
        co_await child();
        trace.push_back("parent");
    }
    Routine zeroWaits() {
        // Endless, so the wait must give up the frame even at zero seconds; otherwise startRoutine
        // would never return.
        for (;;) {
            trace.push_back("tick");
            co_await wait(0.0f);
        }
    }
};

struct RoutineTest : ::testing::Test {
    Engine e;
    Counter* c = nullptr;
    void SetUp() override {
        auto scene = std::make_unique<Scene>("test");
        c = &scene->create("obj").add<Counter>();
        e.scenes().setActive(std::move(scene));
    }
    void frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) e.step(dt);
    }
};

TEST_F(RoutineTest, RunsToFirstWaitAtOnceThenByTime) {
    c->startRoutine(c->steps());
    EXPECT_EQ(c->trace, std::vector<std::string>{"a"});
    frames(29);
    EXPECT_EQ(c->trace.size(), 1u);
    frames(1);
    EXPECT_EQ(c->trace.back(), "b");
    // Realtime waits follow the unscaled frame time passed to step, not the wall clock, so 60
    // frames make up the 1 s.
    frames(60);
    EXPECT_EQ(c->trace.back(), "c");
    frames(1);
    EXPECT_EQ(c->trace.back(), "d");
}

TEST_F(RoutineTest, TimeScaleZeroStopsScaledWaitsButNotRealOnes) {
    c->startRoutine(c->steps());
    e.time().timeScale = 0;
    frames(600);
    EXPECT_EQ(c->trace.size(), 1u);
    e.time().timeScale = 1;
    frames(30);
    EXPECT_EQ(c->trace.back(), "b");
    e.time().timeScale = 0;
    frames(60);
    EXPECT_EQ(c->trace.back(), "c");
}

TEST_F(RoutineTest, ZeroWaitLastsOneFrame) {
    c->startRoutine(c->zeroWaits());
    frames(3);
    // One tick from the start call plus one for each of the 3 frames.
    EXPECT_EQ(c->trace.size(), 4u);
}

TEST_F(RoutineTest, ParentGoesOnInTheFrameItsChildEnds) {
    c->startRoutine(c->parent());
    int frame = 0;
    while (c->trace.empty() && frame < 60) {
        frames(1);
        ++frame;
    }
    // The loop ends at the first frame that logs something, so finding both entries shows that the
    // parent resumed in that same frame.
    EXPECT_EQ(frame, 6);
    EXPECT_EQ(c->trace, (std::vector<std::string>{"child", "parent"}));
}

TEST_F(RoutineTest, ChildThatNeverWaitsLetsTheParentGoStraightOn) {
    struct Quick : Behaviour {
        std::vector<std::string> trace;
        Routine child() {
            trace.push_back("child");
            // This makes the function a coroutine although it never waits.
            co_return;
        }
        Routine parent() {
            co_await child();
            trace.push_back("parent");
        }
    };
    auto& q = c->gameObject().add<Quick>();
    q.startRoutine(q.parent());
    EXPECT_EQ(q.trace, (std::vector<std::string>{"child", "parent"}));
}

TEST_F(RoutineTest, EndsWhenObjectIsDeactivatedOrBehaviourRemoved) {
    c->startRoutine(c->zeroWaits());
    c->gameObject().setActive(false);
    frames(3);
    EXPECT_EQ(c->trace.size(), 1u);
    c->gameObject().setActive(true);
    c->startRoutine(c->zeroWaits());
    // The object is fetched first because c must not be used once the behaviour is removed.
    GameObject& o = c->gameObject();
    o.remove(*c);
    frames(3);
    EXPECT_EQ(e.routines().count(), 0u);
}

}  // namespace
