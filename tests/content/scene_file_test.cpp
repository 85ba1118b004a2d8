/*
 * Loads scene files from two fixture folders and checks both what a good one builds and what a
 * broken one reports. Probe and Marker are registered as component types, so the files can set
 * their fields and the tests can read them back with the lifecycle counts. SceneFileGood loads one
 * scene into an engine before each test. The error tests call build() or checkContent directly and
 * compare the logged lines word for word, which is why they clear the shared log first.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "runtime/content/ContentModule.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"
#include "runtime/render/RenderModule.h"
#include "runtime/render/Sprite.h"

using namespace tt;

namespace {

// The fixtures are read from the source folder. The last folder name, such as "broken", is what
// the paths in the expected messages begin with.
const std::string kFixtures = std::string(TT_SOURCE_DIR) + "/tests/content/fixtures";
const std::string kGood = kFixtures + "/good";
const std::string kBroken = kFixtures + "/broken";

// Counts its lifecycle calls and carries one field of each kind a scene file can set.
struct Probe : Behaviour {
    // Separate counters, because a disabled component and an inactive object hold back different
    // calls.
    int awakes = 0, enables = 0, starts = 0;
    int count = 0;
    float speed = 0;
    std::string label;
    Color tint;
    Vec2 size;
    Vec3 offset;
    GameObject* target = nullptr;
    Probe* buddy = nullptr;
    std::vector<GameObject*> items;

protected:
    void awake() override { ++awakes; }
    void onEnable() override { ++enables; }
    void start() override { ++starts; }
};

struct Marker : Component {
    int value = 0;
    // Starts at -1, a value the tests do not expect, so a hook that did not run can be told from
    // one that copied the value.
    int valueAfterLoad = -1;
};

// One registry shared by the tests in this file. The static flag keeps the types from being
// registered again on later calls.
ComponentRegistry& testTypes() {
    static ComponentRegistry registry;
    static bool once = [] {
        registerRenderTypes(registry);  // an object's "sprite" is a Sprite component
        registry.add<Probe>("Probe")
            .field("count", &Probe::count)
            .field("speed", &Probe::speed)
            .field("label", &Probe::label)
            .field("tint", &Probe::tint)
            .field("size", &Probe::size)
            .field("offset", &Probe::offset)
            .field("target", &Probe::target)
            .field("buddy", &Probe::buddy)
            .field("items", &Probe::items);
        // Copies the field inside the hook. If the hook ran before the file's fields were set,
        // valueAfterLoad would be 0 and not the value from the file.
        registry.add<Marker>("Marker").field("value", &Marker::value).afterLoad([](Marker& m) {
            m.valueAfterLoad = m.value;
        });
        return true;
    }();
    (void)once;
    return registry;
}

std::vector<std::string> errorLines() {
    std::vector<std::string> out;
    for (const LogLine& line : Log::lines())
        if (line.level == LogLevel::Error) out.push_back(line.text);
    return out;
}

struct SceneFileGood : ::testing::Test {
    Engine e;
    // The engine is given a pointer to this source, so it must live for as long as the engine may
    // load from it.
    SceneFileSource source{{kGood}, testTypes()};
    Scene* scene = nullptr;
    void SetUp() override {
        Log::clear();
        e.scenes().setSource(&source);
        // Stops the set-up if the scene does not load, as the tests use the scene and its objects
        // without further checks.
        ASSERT_TRUE(e.scenes().loadNow("Playroom"));
        scene = e.scenes().active();
    }
    // Finds inactive objects too. A wrong path throws and fails the test with that path in the
    // message, so callers can use the reference at once.
    GameObject& at(const std::string& path) {
        GameObject* o = e.findIncludingInactive(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
};

TEST_F(SceneFileGood, IndexKeepsScenesAndLeavesOtherJsonOut) {
    // The folder holds other JSON files as well. They must neither be listed as scenes nor be
    // reported as errors.
    EXPECT_EQ(source.names(), std::vector<std::string>{"Playroom"});
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(SceneFileGood, ObjectsTransformsAndSprite) {
    std::vector<std::string> roots;
    for (auto& r : scene->roots()) roots.push_back(r->name);
    // The order matters as well as the names, because a reference by plain name takes the first
    // match in scene order.
    EXPECT_EQ(roots, (std::vector<std::string>{"room", "shelf", "intro", "next", "back", "helper"}));

    GameObject& room = at("room");
    EXPECT_EQ(room.tag, "Room");
    EXPECT_EQ(room.localPosition(), (Vec3{1, 2, 0}));
    EXPECT_EQ(room.localEulerAngles(), (Vec3{0, 0, 30}));
    EXPECT_EQ(room.localScale(), (Vec3{2, 3, 1}));
    Sprite* s = room.get<Sprite>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->image, "test/floor");
    // The alpha byte 128 is divided by 255, which gives about 0.502 and not exactly a half.
    EXPECT_EQ(s->color, (Color{1, 0, 0, 128 / 255.0f}));
    EXPECT_EQ(s->sortingLayer, "Back");
    EXPECT_EQ(s->sortingOrder, 3);

    GameObject& lamp = at("room/lamp");
    // These are the lamp's own values. The parent's position, rotation and scale of 2 by 3 must
    // not be mixed into them.
    EXPECT_EQ(lamp.localPosition(), (Vec3{0, 1, -1}));
    EXPECT_EQ(lamp.localEulerAngles(), (Vec3{10, 20, 30}));
    EXPECT_EQ(lamp.localScale(), (Vec3{1, 1, 1}));
}

TEST_F(SceneFileGood, FieldsAndReferences) {
    Probe& p = *at("room").get<Probe>();
    EXPECT_EQ(p.count, 4);
    EXPECT_FLOAT_EQ(p.speed, 1.5f);
    EXPECT_EQ(p.label, "hello");
    EXPECT_EQ(p.tint, (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(p.size, (Vec2{1, 2}));
    EXPECT_EQ(p.offset, (Vec3{1, 2, 3}));
    // A plain name is the first of that name in scene order; a path starts at a root.
    EXPECT_EQ(p.target, &at("room/lamp"));
    // Two objects are called "lamp", so this reference shows that a path can reach the one that is
    // not first. The field holds a Probe, so it points to the component and not to its object.
    EXPECT_EQ(p.buddy, at("shelf/lamp").get<Probe>());
    // The list keeps the order in which the file names the objects, which here is not scene order.
    EXPECT_EQ(p.items, (std::vector<GameObject*>{&at("room/lamp"), &at("room"), &at("helper")}));
    // References are filled in on an inactive object too, so it is complete by the time it is
    // switched on.
    EXPECT_EQ(at("room/hidden").get<Probe>()->target, &at("room/lamp"));
}

TEST_F(SceneFileGood, IncludesWithOverrides) {
    GameObject& intro = at("intro");
    EXPECT_EQ(intro.tag, "Intro");
    EXPECT_EQ(intro.localPosition(), (Vec3{5, 0, 0}));
    EXPECT_EQ(at("intro/panel").localPosition(), (Vec3{3, 0, 0}));

    // The patch replaces the piece's own reference instead of adding to it.
    Probe& panel = *at("intro/panel").get<Probe>();
    EXPECT_EQ(panel.label, "patched");
    EXPECT_EQ(panel.target, &at("room"));
    EXPECT_EQ(panel.buddy, nullptr);
    Marker* added = at("intro/panel").get<Marker>();
    ASSERT_NE(added, nullptr);
    // The patch adds this component to the piece, and its hook sees the patched value 9.
    EXPECT_EQ(added->valueAfterLoad, 9);

    GameObject& text = at("intro/panel/text");
    EXPECT_FALSE(text.activeSelf());
    EXPECT_EQ(text.get<Sprite>()->sortingOrder, 7);
    EXPECT_EQ(text.get<Sprite>()->image, "test/text");

    // A nested include and its own override.
    EXPECT_FALSE(at("intro/ok").activeSelf());
    EXPECT_EQ(at("intro/ok").get<Marker>()->valueAfterLoad, 1);

    // A piece holding a list is addressed by the names of its objects.
    EXPECT_TRUE(at("next").activeSelf());
    EXPECT_NE(at("back").findChild("caption"), nullptr);
}

TEST_F(SceneFileGood, InactiveObjectsAndDisabledComponentsWaitUntilSwitchedOn) {
    Probe& live = *at("room").get<Probe>();
    Probe& off = *at("room/lamp").get<Probe>();
    Probe& hidden = *at("room/hidden").get<Probe>();
    // One step is enough for the live component to be enabled and started, so a count of 0 on the
    // other two means they are really held back.
    e.step(1 / 60.f);
    EXPECT_EQ(live.enables, 1);
    EXPECT_EQ(live.starts, 1);
    EXPECT_FALSE(off.enabled());
    EXPECT_EQ(off.enables, 0);
    EXPECT_EQ(off.starts, 0);
    // An object that is inactive from the start does not even get awake(), which comes with its
    // first activation.
    EXPECT_EQ(hidden.awakes, 0);
    EXPECT_EQ(hidden.starts, 0);

    off.setEnabled(true);
    at("room/hidden").setActive(true);
    // The second step gives both their start(). The counts of exactly 1 show that no call was made
    // twice.
    e.step(1 / 60.f);
    EXPECT_EQ(off.enables, 1);
    EXPECT_EQ(off.starts, 1);
    EXPECT_EQ(hidden.awakes, 1);
    EXPECT_EQ(hidden.starts, 1);
}

TEST_F(SceneFileGood, BrokenSceneIsNotLoadedAndTheGameStaysPut) {
    // This source knows both folders, so the broken scene is found by name and the failure has to
    // come from building it.
    SceneFileSource broken{{kGood, kBroken}, testTypes()};
    e.scenes().setSource(&broken);
    Log::clear();
    // The request is accepted because the name is known. The scene is built during the next step,
    // and the error appears there.
    ASSERT_TRUE(e.scenes().load("UnknownType"));
    e.step(1 / 60.f);
    EXPECT_EQ(e.scenes().activeName(), "Playroom");
    // The same pointer as before shows that the running scene was kept and not loaded again.
    EXPECT_EQ(e.scenes().active(), scene);
    EXPECT_TRUE(Log::contains("unknown component type \"Sparkle\""));
    // The broken source is a local variable, so the engine must be pointed back at the fixture's
    // source before it goes away.
    e.scenes().setSource(&source);
}

// The scene to build and the complete error line it must give, not just a part of it.
struct BrokenCase {
    std::string scene;
    std::string message;
};

// Most messages give the file, the path to the place inside it, and the reason. The path counts
// from 0, so /objects/1/children/0/components/1 is the second component of the first child of the
// second object. The include cycle also lists the chain of files that led to it, and a duplicate
// name lists both files instead of a place.
const std::vector<BrokenCase> kBrokenCases = {
    {"NotJson",
     "broken/NotJson.json: not valid JSON: parse error at line 1, column 47: syntax error while parsing object key - "
     "unexpected ','; expected string literal"},
    {"UnknownType", "broken/UnknownType.json: /objects/1/children/0/components/1/type: unknown component type \"Sparkle\""},
    {"UnknownField",
     "broken/UnknownField.json: /objects/0/components/0/sped: unknown field of Probe (its fields: enabled, buddy, "
     "count, items, label, offset, size, speed, target, tint)"},
    {"WrongFieldType",
     "broken/WrongFieldType.json: /objects/0/components/0/offset: expected a list of 2 to 3 numbers"},
    {"BadColour", "broken/BadColour.json: /objects/0/sprite/color: expected a colour \"#rrggbb\" or \"#rrggbbaa\""},
    {"UnresolvedReference",
     "broken/UnresolvedReference.json: /objects/1/components/0/target: no object named \"lamb\" in the scene"},
    {"MissingInclude", "broken/MissingInclude.json: /objects/0/include: no piece \"broken/Nowhere\""},
    {"IncludeCycle",
     "broken/pieces/CycleB.piece.json: /include: include cycle: broken/CycleA -> broken/CycleB -> broken/CycleA "
     "(included from broken/pieces/CycleA.piece.json: /children/0, from broken/IncludeCycle.json: /objects/0)"},
    {"UnknownKey",
     "broken/UnknownKey.json: /objects/0/positon: unknown key (an object takes name, tag, active, position, "
     "rotation, scale, sprite, components, children)"},
    {"MissingOverrideTarget",
     "broken/MissingOverrideTarget.json: /objects/0/overrides/door: no object at \"door\" in the piece "
     "\"broken/Small\""},
    {"Twice", "duplicate scene name \"Twice\": broken/dup1/Twice.json and broken/dup2/Twice.json"},
    {"FarPosition",
     "broken/FarPosition.json: /objects/0/position: item 0: expected a number from -100000 to 100000, got 1e+308"},
    {"NegativeCameraSize",
     "broken/NegativeCameraSize.json: /objects/0/components/0/orthographicSize: expected a number from 0.01 to 1000, "
     "got -5"},
};

// Numbers out of all reach: each one a message of its own, none stored.
TEST(SceneFileErrors, NumbersOutOfReachAreEachNamed) {
    Engine e;
    SceneFileSource source{{kBroken}, testTypes()};
    Log::clear();
    // This file is not in the table above because it holds two faults and gives two messages. Its
    // count of 3000000000 does not fit in a 32-bit int, whose largest value is 2147483647, so it
    // has to be refused before it is stored.
    EXPECT_EQ(source.build("HugeCount"), nullptr);
    EXPECT_EQ(errorLines(), (std::vector<std::string>{
                                "broken/HugeCount.json: /objects/0/rotation: expected a number from -100000 to 100000, "
                                "got 2000000000.0",
                                "broken/HugeCount.json: /objects/0/components/0/count: expected a number from -100000 "
                                "to 100000, got 3000000000"}));
}

TEST(SceneFileErrors, EachBrokenFileGivesOneClearMessage) {
    Engine e;
    SceneFileSource source{{kBroken}, testTypes()};
    for (const BrokenCase& c : kBrokenCases) {
        SCOPED_TRACE(c.scene);
        // Cleared for each case, so the comparison below sees only the lines of this scene.
        Log::clear();
        // A scene with faults is still known by name, even when its file is not valid JSON, so the
        // error comes from build() and not from a missing entry.
        ASSERT_TRUE(source.has(c.scene));
        EXPECT_EQ(source.build(c.scene), nullptr);
        EXPECT_EQ(errorLines(), std::vector<std::string>{c.message});
    }
}

TEST(SceneFileErrors, CheckContentCountsEveryProblemAcrossRoots) {
    Log::clear();
    EXPECT_EQ(checkContent({kGood}, testTypes()), 0);
    Log::clear();
    // Each of the 13 table entries counts once and HugeCount adds its two messages, which makes
    // 15. The good folder adds none.
    EXPECT_EQ(checkContent({kGood, kBroken}, testTypes()), static_cast<int>(kBrokenCases.size()) + 2);
    std::vector<std::string> logged = errorLines();
    for (const BrokenCase& c : kBrokenCases)
        EXPECT_NE(std::find(logged.begin(), logged.end(), c.message), logged.end()) << c.message;
    // A folder that does not exist counts as one problem. With 0 a mistyped path would look like
    // content without faults.
    EXPECT_EQ(checkContent({kFixtures + "/nowhere"}, testTypes()), 1);
}

}  // namespace
