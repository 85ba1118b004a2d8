/*
 * Runs a real engine and checks what each call leaves behind in the object tree, the behaviour
 * lifecycle, name lookup, messages and scene changes. Object tests begin with one empty active
 * scene; the scene-loading tests build their own engine, since the moment a scene becomes active
 * is what they examine. Waking can happen inside the call that adds or activates something, while
 * start, update, freeing and queued scene loads need a step.
 */
#include <gtest/gtest.h>

#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"

using namespace tt;

namespace {

void expectNear(Vec3 a, Vec3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// Appends id:event to a list owned by the test, so the record survives the component. With no list
// set it stays silent, so the list must be in place before the first event that matters.
struct Traced : Behaviour {
    std::vector<std::string>* trace = nullptr;
    std::string id;
    void note(const char* what) {
        if (trace) trace->push_back(id + ":" + what);
    }
    void awake() override { note("awake"); }
    void onEnable() override { note("enable"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
};

struct World : ::testing::Test {
    std::vector<std::string> trace;  // outlives the engine, whose teardown still reports
    Engine e;
    Scene* scene = nullptr;
    void SetUp() override {
        auto s = std::make_unique<Scene>("world");
        scene = s.get();
        e.scenes().setActive(std::move(s));
    }
};

TEST_F(World, ReparentingKeepsWorldPositionRotationAndScale) {
    GameObject& parent = scene->create("parent");
    parent.setLocalPosition({2, 1, 0});
    parent.setLocalEulerAngles({0, 0, 90});
    parent.setLocalScale({2, 2, 1});
    GameObject& item = scene->create("item");
    item.setLocalPosition({3, 4, 0});
    item.setLocalEulerAngles({0, 0, 30});

    // The local values are recomputed so that the world ones stay: the offset (1, 3) turned back
    // by 90 degrees is (3, -1), and halved by the scale it gives a local position of (1.5, -0.5).
    item.setParent(&parent);
    expectNear(item.position(), {3, 4, 0});
    EXPECT_NEAR(item.eulerAngles().z, 30, 1e-3);
    expectNear(item.lossyScale(), {1, 1, 1});
    EXPECT_EQ(parent.childCount(), 1);

    parent.setLocalPosition({0, 0, 0});  // children follow their parent
    expectNear(item.position(), {1, 3, 0});

    item.setParent(nullptr);
    expectNear(item.position(), {1, 3, 0});
    EXPECT_EQ(parent.childCount(), 0);
}

TEST_F(World, MirroredParentFlipsChildPosition) {
    GameObject& parent = scene->create("parent");
    parent.setLocalScale({-1, 1, 1});
    GameObject& child = parent.createChild("child");
    child.setLocalPosition({1, 0, 0});
    expectNear(child.position(), {-1, 0, 0});
    // World to local divides by the scale of -1, so x = 2 is stored as -2.
    child.setPosition({2, 2, 0});
    expectNear(child.localPosition(), {-2, 2, 0});
}

TEST_F(World, WorldPositionUnderAFlatParentIsKept) {
    GameObject& basket = scene->create("basket");
    basket.setLocalPosition({1, 2, 0});
    basket.setLocalScale({0.3f, 0.3f, 0});  // 2D objects are often flat on z
    GameObject& egg = basket.createChild("egg");
    // The offset (1.5, -3) divided by 0.3 gives (5, -10). On z the scale is 0, where a plain
    // division would be 0/0 and yield NaN; the local z must come out as 0.
    egg.setPosition({2.5f, -1, 0});
    expectNear(egg.position(), {2.5f, -1, 0});
    expectNear(egg.localPosition(), {5, -10, 0});
}

TEST_F(World, FindsActiveObjectsByNamePathAndChildIndex) {
    GameObject& tap = scene->create("tap");
    tap.createChild("first");
    GameObject& second = tap.createChild("second");
    second.createChild("leaf");
    // The index after # counts from zero, so #1 is the second child. A bare name is also matched
    // below the roots.
    EXPECT_EQ(e.find("tap/#1"), &second);
    EXPECT_EQ(e.find("tap/second/leaf"), second.child(0));
    EXPECT_EQ(e.find("leaf"), second.child(0));
    // Only the parent is switched off, yet the leaf counts as inactive too.
    second.setActive(false);
    EXPECT_EQ(e.find("leaf"), nullptr);
    EXPECT_EQ(e.findIncludingInactive("leaf"), second.child(0));
    EXPECT_EQ(e.find("tap/#7"), nullptr);
}

TEST_F(World, LifecycleFollowsActivityAndEnabling) {
    GameObject& o = scene->create("o");
    o.setActive(false);
    auto& b = o.add<Traced>();
    b.trace = &trace;
    b.id = "b";
    EXPECT_TRUE(trace.empty());  // an inactive object wakes nothing

    o.setActive(true);
    e.step(0.1f);
    EXPECT_EQ(trace, (std::vector<std::string>{"b:awake", "b:enable", "b:start", "b:update"}));

    trace.clear();
    // The step spent disabled logs no update, and enabling again repeats neither awake nor start.
    b.setEnabled(false);
    e.step(0.1f);
    b.setEnabled(true);
    o.remove(b);
    EXPECT_EQ(trace, (std::vector<std::string>{"b:disable", "b:enable", "b:disable", "b:destroy"}));
}

TEST_F(World, DisabledBehaviourWakesButStartsOnlyWhenFirstEnabled) {
    GameObject& o = scene->create("o");
    // Built apart from the object because adding to an active object wakes the behaviour at once;
    // the list, the id and the disabled flag must be set by then.
    auto c = std::make_unique<Traced>();
    c->trace = &trace;
    c->id = "c";
    c->setEnabled(false);
    o.addComponent(std::move(c));
    e.step(0.1f);
    EXPECT_EQ(trace, std::vector<std::string>{"c:awake"});
    o.get<Traced>()->setEnabled(true);
    e.step(0.1f);
    EXPECT_EQ(trace, (std::vector<std::string>{"c:awake", "c:enable", "c:start", "c:update"}));
}

TEST_F(World, DestroyHappensAtTheEndOfTheFrame) {
    GameObject& parent = scene->create("parent");
    GameObject& child = parent.createChild("child");
    child.destroy();
    parent.destroy();  // both doomed in one frame: freed once
    // A doomed object is hidden from lookup straight away but stays linked to its parent until the
    // step.
    EXPECT_EQ(e.find("child"), nullptr);
    EXPECT_EQ(parent.childCount(), 1);
    e.step(0.1f);
    EXPECT_EQ(scene->roots().size(), 0u);
}

TEST_F(World, HandlersByNameWithAndWithoutNumber) {
    struct Target : Behaviour {
        std::vector<int> got;
        void awake() override {
            handle("clickFridgeDoor", [this](int n) { got.push_back(n); });
            handle("okbtn", [this] { got.push_back(-1); });
        }
    };
    GameObject& o = scene->create("o");
    auto& t = o.add<Target>();
    EXPECT_TRUE(o.send("clickFridgeDoor", 2));
    EXPECT_TRUE(o.send("okbtn"));
    // A handler that takes a number receives 0 when the message carries none.
    EXPECT_TRUE(o.send("clickFridgeDoor"));
    EXPECT_FALSE(o.send("missing"));
    EXPECT_EQ(t.got, (std::vector<int>{2, -1, 0}));
    EXPECT_TRUE(Log::contains("no handler \"missing\" on \"o\""));
}

// Knows two scenes, each with one object named after it, so finding inA or inB tells which scene
// is loaded.
struct FakeSource : SceneSource {
    bool has(const std::string& name) const override { return name == "A" || name == "B"; }
    std::vector<std::string> names() const override { return {"A", "B"}; }
    std::unique_ptr<Scene> build(const std::string& name) override {
        auto s = std::make_unique<Scene>(name);
        s->create("in" + name);
        return s;
    }
};

TEST(SceneLoading, AwakeThatKeepsItsObjectDoesNotSkipTheNextRoot) {
    struct Keeper : Behaviour {
        void awake() override { gameObject().dontDestroyOnLoad(); }
    };
    std::vector<std::string> trace;
    Engine e;
    auto scene = std::make_unique<Scene>("S");
    scene->create("manager").add<Keeper>();
    auto& next = scene->create("next").add<Traced>();
    next.trace = &trace;
    next.id = "next";
    e.scenes().setActive(std::move(scene));
    // No step has run: setActive itself wakes the roots. The manager leaves the scene during that
    // walk, and next must still get its turn.
    EXPECT_EQ(trace, (std::vector<std::string>{"next:awake", "next:enable"}));
    EXPECT_NE(e.find("manager"), nullptr);
    next.trace = nullptr;
}

TEST(SceneLoading, HappensAtEndOfFrameKeepsSurvivorsAndRefusesUnknownNames) {
    Engine e;
    FakeSource src;
    e.scenes().setSource(&src);
    ASSERT_TRUE(e.scenes().loadNow("A"));
    GameObject& keeper = e.scenes().active()->create("keeper");
    keeper.dontDestroyOnLoad();

    // load only queues the change, whereas loadNow above switched at once.
    EXPECT_TRUE(e.scenes().load("B"));
    EXPECT_EQ(e.scenes().activeName(), "A");
    e.step(0.1f);
    EXPECT_EQ(e.scenes().activeName(), "B");
    EXPECT_NE(e.find("inB"), nullptr);
    EXPECT_EQ(e.find("inA"), nullptr);
    EXPECT_EQ(e.find("keeper"), &keeper);

    Log::clear();
    EXPECT_FALSE(e.scenes().load("Nowhere"));
    e.step(0.1f);
    EXPECT_EQ(e.scenes().activeName(), "B");
    EXPECT_TRUE(Log::contains("cannot load scene \"Nowhere\""));
}

}  // namespace
