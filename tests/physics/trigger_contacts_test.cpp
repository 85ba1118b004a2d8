/*
 * Steps the engine frame by frame and compares the trigger callbacks that arrive, in order. Each
 * box carries a Recorder that writes into the fixture's one log; frame() empties it, steps once
 * and returns a copy, so an expectation sees the calls of that frame alone. The later tests change
 * the scene between frames or from inside a callback, and check that no contact is left over.
 */
#include <gtest/gtest.h>

#include <functional>

#include "runtime/core/Engine.h"
#include "runtime/physics/Collider.h"
#include "runtime/physics/PhysicsModule.h"
#include "runtime/physics/PhysicsSystem.h"
#include "runtime/physics/Rigidbody.h"

using namespace tt;

namespace {

using Log = std::vector<std::string>;

// Writes "self>other" on enter and "self<other" on exit.
struct Recorder : Behaviour {
    // Must be set before the first contact, as the callbacks use it unchecked; box() does so.
    Log* log = nullptr;
    std::function<void(Collider&)> onEnter;
    void onTriggerEnter(Collider& other) override {
        log->push_back(gameObject().name + ">" + other.gameObject().name);
        // Runs last because the hook may destroy this very object; the names are in the log by
        // then.
        if (onEnter) onEnter(other);
    }
    void onTriggerExit(Collider& other) override { log->push_back(gameObject().name + "<" + other.gameObject().name); }
};

struct TriggerTest : ::testing::Test {
    Engine e;
    Scene* scene = nullptr;
    Log log;
    void SetUp() override {
        installPhysics(e);
        auto s = std::make_unique<Scene>("test");
        scene = s.get();
        e.scenes().setActive(std::move(s));
    }
    GameObject& box(const std::string& name, Vec3 at, bool trigger) {
        GameObject& o = scene->create(name);
        o.setPosition(at);
        o.add<BoxCollider>().isTrigger = trigger;
        o.add<Recorder>().log = &log;
        return o;
    }
    Log frame() {
        // Drops whatever was written since the last step, so exits caused between frames must be
        // read before the next call.
        log.clear();
        e.step(1.0f / 60);
        return log;
    }
};

TEST_F(TriggerTest, EnterAndExitOnceEachOnBothSides) {
    box("bin", {0, 0, 0}, true);
    GameObject& item = box("item", {5, 0, 0}, false);
    EXPECT_EQ(frame(), Log{});
    // Unit boxes touch while their centres are less than 1 apart on each axis: 0.9 overlaps by
    // 0.1, and 1.5 further down does not.
    item.setPosition({0.9f, 0.2f, 0});
    EXPECT_EQ(frame(), (Log{"bin>item", "item>bin"}));
    item.setPosition({0.5f, 0, 0});
    EXPECT_EQ(frame(), Log{});
    EXPECT_EQ(frame(), Log{});
    item.setPosition({1.5f, 0, 0});
    EXPECT_EQ(frame(), (Log{"bin<item", "item<bin"}));
    EXPECT_EQ(frame(), Log{});
}

TEST_F(TriggerTest, TwoPlainCollidersNeverTouchUntilOneBecomesATrigger) {
    box("nut", {0, 0, 0}, false);
    GameObject& tip = box("tip", {0.2f, 0, 0}, false);
    EXPECT_EQ(frame(), Log{});
    // A plain field, so the change shows at the next step.
    tip.get<BoxCollider>()->isTrigger = true;
    EXPECT_EQ(frame(), (Log{"nut>tip", "tip>nut"}));
    tip.get<BoxCollider>()->isTrigger = false;
    EXPECT_EQ(frame(), (Log{"nut<tip", "tip<nut"}));
}

// One way to end a contact; exits is what the log must hold right after off, before any step.
struct SwitchOff {
    const char* name;
    std::function<void(GameObject&)> off;
    std::function<void(GameObject&)> on;  // empty: cannot come back
    Log exits;
};

TEST_F(TriggerTest, SwitchingAColliderOffEndsItsContactsAtOnce) {
    // Who hears the exit depends on what is still live: with just the collider gone both Recorders
    // do, a deactivated item leaves the bin alone to hear it, and a destroyed one ends in silence.
    const std::vector<SwitchOff> cases = {
        {"disable collider", [](GameObject& o) { o.get<BoxCollider>()->setEnabled(false); },
         [](GameObject& o) { o.get<BoxCollider>()->setEnabled(true); }, {"bin<item", "item<bin"}},
        {"deactivate object", [](GameObject& o) { o.setActive(false); }, [](GameObject& o) { o.setActive(true); },
         {"bin<item"}},
        {"remove collider", [](GameObject& o) { o.remove<BoxCollider>(); }, {}, {"bin<item", "item<bin"}},
        {"destroy object", [](GameObject& o) { o.destroy(); }, {}, {}},
    };
    for (const SwitchOff& c : cases) {
        SCOPED_TRACE(c.name);
        scene->clear();
        box("bin", {0, 0, 0}, true);
        GameObject& item = box("item", {0.5f, 0, 0}, false);
        frame();
        // Throws away the enter lines, leaving what off() itself writes.
        log.clear();
        c.off(item);
        EXPECT_EQ(log, c.exits);
        EXPECT_EQ(frame(), Log{});
        EXPECT_EQ(frame(), Log{});
        EXPECT_EQ(e.system<PhysicsSystem>()->contacts().size(), 0u);
        if (c.on) {
            c.on(item);
            EXPECT_EQ(frame(), (Log{"bin>item", "item>bin"}));
        }
    }
}

// The catch a dustbin does: take the item's collider away and keep the item.
TEST_F(TriggerTest, ACallbackThatRemovesCollidersAndReparentsCatchesEachItemOnce) {
    GameObject& bin = box("bin", {0, 0, 0}, true);
    int caught = 0;
    bin.get<Recorder>()->onEnter = [&](Collider& other) {
        // Fetched first, since other is gone once it is removed.
        GameObject& item = other.gameObject();
        item.remove(other);
        item.remove<Recorder>();
        item.setParent(&bin);
        ++caught;
    };
    // At x = 0, 0.1 and 0.2 the items overlap one another as well, but none of them is a trigger,
    // so the bin's contacts are the ones that count.
    for (int i = 0; i < 3; ++i) box("waste" + std::to_string(i), {0.1f * static_cast<float>(i), 0, 0}, false);
    frame();
    EXPECT_EQ(caught, 3);
    EXPECT_EQ(bin.childCount(), 3);
    EXPECT_EQ(e.system<PhysicsSystem>()->contacts().size(), 0u);
    EXPECT_EQ(frame(), Log{});
}

TEST_F(TriggerTest, ACallbackThatDestroysObjectsEndsTheirContactsSilently) {
    GameObject& bin = box("bin", {0, 0, 0}, true);
    GameObject& a = box("a", {0.2f, 0, 0}, false);
    box("b", {-0.2f, 0, 0}, false);
    // Both ends of the running contact vanish inside its own callback, and b loses the bin it
    // overlaps too.
    a.get<Recorder>()->onEnter = [&](Collider&) {
        a.destroy();
        bin.destroy();
    };
    Log first = frame();
    // Counts a's line alone; whether the bin or b wrote something in that frame is left open.
    EXPECT_EQ(std::count(first.begin(), first.end(), "a>bin"), 1);
    EXPECT_EQ(frame(), Log{});
    EXPECT_EQ(frame(), Log{});
    EXPECT_EQ(e.system<PhysicsSystem>()->contacts().size(), 0u);
}

TEST_F(TriggerTest, AFallingBodyEntersTheCatcherInTheFrameItArrives) {
    box("catcher", {0, -2, 0}, true);
    GameObject& germ = box("germ", {0, 0, 0}, true);
    // Half of 0.2 is the 0.1 subtracted below to get the germ's underside; the catcher's top is at
    // -2 + 0.5 = -1.5.
    germ.get<BoxCollider>()->setSize({0.2f, 0.2f, 0.2f});
    germ.add<Rigidbody>();
    // Counts the frames without a callback; the cap of 120 ends the loop if the germ never
    // arrives.
    int frames = 0;
    while (frame().empty() && frames < 120) ++frames;
    EXPECT_LT(frames, 120);
    EXPECT_LE(germ.position().y - 0.1f, -1.5f);  // the boxes overlap now
    EXPECT_GT(germ.position().y - 0.1f, -1.5f - 0.2f);  // and did not a frame earlier
}

}  // namespace
