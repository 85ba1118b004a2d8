/*
 * Checks the shape of colliders: their bounds in the world, which rays hit them and where their
 * size comes from. A box takes an explicit size if one was given before it joined its object,
 * otherwise the size of the object's sprite, and a unit cube if there is no sprite. The fixture
 * registers one image and hands its scene to the engine; the last test takes the same route
 * through the registered field setters that scene data uses.
 */
#include <gtest/gtest.h>

#include "runtime/content/ComponentRegistry.h"
#include "runtime/core/Engine.h"
#include "runtime/physics/Collider.h"
#include "runtime/physics/PhysicsModule.h"
#include "runtime/render/ImageLibrary.h"
#include "runtime/render/Sprite.h"

using namespace tt;

namespace {

void expectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

struct ColliderTest : ::testing::Test {
    Engine e;
    Scene* scene = nullptr;
    void SetUp() override {
        // The image is 2 wide and 1 high with its pivot at the middle of the bottom edge, so a
        // fitted collider is centred half a unit above the object.
        ImageLibrary::instance().add("t/box", {"box.png", {2, 1}, {0.5f, 0}});
        auto s = std::make_unique<Scene>("test");
        // The plain pointer is taken before ownership moves to the engine, which keeps the scene
        // alive for the test.
        scene = s.get();
        e.scenes().setActive(std::move(s));
    }
    // Shoots straight along z from in front of the scene, so only the x and y of the point decide
    // whether the collider is hit.
    bool hitAt(const Collider& c, Vec2 at) {
        RaycastHit hit;
        return c.raycast({{at.x, at.y, -10}, {0, 0, 1}}, kUnlimited, hit);
    }
};

struct BoundsCase {
    const char* name;
    Vec3 euler;
    Vec3 scale;
    Vec3 center;
    Vec3 size;
    // Given as if the parent stood at the origin; the test adds the parent's shift of 10 on x.
    Bounds expected;
};

// Scale applies before rotation, which the last case shows: the centre (1, 0) is mirrored to (-1,
// 0), then a quarter turn takes it to (0, -1), so y runs from -1.5 to -0.5. In the opposite order
// it would end up above the origin.
TEST_F(ColliderTest, WorldBoundsFollowRotationAndMirroring) {
    const std::vector<BoundsCase> cases = {
        {"turned a quarter", {0, 0, 90}, {1, 1, 1}, {}, {2, 1, 0.2f}, {{-0.5f, -1, -0.1f}, {0.5f, 1, 0.1f}}},
        {"mirrored", {0, 0, 0}, {-1, 1, 1}, {0.5f, 0, 0}, {1, 1, 1}, {{-1, -0.5f, -0.5f}, {0, 0.5f, 0.5f}}},
        {"scaled, no depth", {0, 0, 0}, {2, 3, 0}, {}, {1, 1, 1}, {{-1, -1.5f, 0}, {1, 1.5f, 0}}},
        {"turned and mirrored", {0, 0, 90}, {-1, 1, 1}, {1, 0, 0}, {1, 1, 1}, {{-0.5f, -1.5f, -0.5f}, {0.5f, -0.5f, 0.5f}}},
    };
    for (const BoundsCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& parent = scene->create("parent");
        parent.setPosition({10, 0, 0});
        GameObject& o = parent.createChild("o");
        o.setLocalEulerAngles(c.euler);
        o.setLocalScale(c.scale);
        BoxCollider& box = o.add<BoxCollider>();
        box.center = c.center;
        box.setSize(c.size);
        Bounds b = box.worldBounds();
        expectNear(b.min, c.expected.min + Vec3{10, 0, 0});
        expectNear(b.max, c.expected.max + Vec3{10, 0, 0});
        expectNear(box.worldCenter(), c.expected.center() + Vec3{10, 0, 0});
    }
}

TEST_F(ColliderTest, RaysHitTheTurnedBoxNotItsBoundingRectangle) {
    GameObject& o = scene->create("diamond");
    o.setLocalEulerAngles({0, 0, 45});
    BoxCollider& box = o.add<BoxCollider>();
    // The unit box turned by 45 degrees reaches about 0.707 along each axis, so 0.65 straight up
    // is inside. At (0.6, 0.6) the two distances add up to 1.2, far beyond that edge.
    EXPECT_TRUE(hitAt(box, {0, 0.65f}));
    EXPECT_FALSE(hitAt(box, {0.6f, 0.6f}));  // inside the world bounds, outside the box
    o.setLocalScale({0.5f, 0.5f, 0});
    EXPECT_TRUE(hitAt(box, {0, 0.3f}));  // no depth is still a face to press
    o.setLocalScale({0, 0.5f, 0});
    EXPECT_FALSE(hitAt(box, {0, 0}));  // no area at all
}

TEST_F(ColliderTest, ABoxAddedWithoutASizeCoversItsSprite) {
    GameObject& item = scene->create("item");
    item.add<Sprite>().image = "t/box";
    // The sprite has to be there first, because the box takes its size when it is added to an
    // active object.
    BoxCollider& box = item.add<BoxCollider>();
    expectNear(box.center, {0, 0.5f, 0});
    expectNear(box.size(), {2, 1, 0.2f});

    GameObject& sized = scene->create("sized");
    sized.add<Sprite>().image = "t/box";
    // Setting the size before the box is attached marks it as given, so joining an object with a
    // sprite does not replace it.
    auto given = std::make_unique<BoxCollider>();
    given->setSize({0.3f, 0.3f, 0.3f});
    auto& kept = static_cast<BoxCollider&>(sized.addComponent(std::move(given)));
    expectNear(kept.size(), {0.3f, 0.3f, 0.3f});

    expectNear(scene->create("bare").add<BoxCollider>().size(), {1, 1, 1});

    GameObject& round = scene->create("round");
    round.add<Sprite>().image = "t/box";
    CircleCollider2D& circle = round.add<CircleCollider2D>();
    // The radius is half of the sprite's longer side, 2 / 2 = 1, and the offset is the middle of
    // the sprite.
    EXPECT_FLOAT_EQ(circle.radius(), 1);
    EXPECT_EQ(circle.offset, (Vec2{0, 0.5f}));
}

TEST_F(ColliderTest, ADeactivatedObjectSizesItsBoxWhenItFirstWakes) {
    GameObject& item = scene->create("item");
    item.setActive(false);
    // The box comes before the sprite here, which works only because an inactive object puts off
    // the fitting until it is activated.
    BoxCollider& box = item.add<BoxCollider>();
    item.add<Sprite>().image = "t/box";
    item.setActive(true);
    expectNear(box.size(), {2, 1, 0.2f});
}

// The fields loaded here refer to no other objects, so requests to resolve a reference later can
// be dropped.
struct NoReferences : ReferenceResolver {
    void later(const std::string&, Fixup) override {}
};

TEST_F(ColliderTest, SceneFilesGiveSizesOrLeaveTheBoxToFitTheSprite) {
    ComponentRegistry registry;
    registerPhysicsTypes(registry);
    const ComponentType* type = registry.find("BoxCollider");
    ASSERT_NE(type, nullptr);
    NoReferences refs;
    // Repeats the loading order: create the component, set its fields, attach it, then call
    // afterLoad. The fields must come before attaching, or a given size would arrive after the box
    // had fitted itself to the sprite. A setter returns nullopt when it accepts the value.
    auto load = [&](const nlohmann::json& fields) {
        GameObject& o = scene->create("loaded");
        o.add<Sprite>().image = "t/box";
        auto c = type->create();
        for (auto& [name, value] : fields.items()) EXPECT_EQ(type->fields.at(name)(*c, value, refs), std::nullopt);
        auto& box = static_cast<BoxCollider&>(o.addComponent(std::move(c)));
        type->afterLoad(box);
        return box.size();
    };
    // A size with only two numbers gets depth 0 and still counts as given, so it wins over the
    // sprite. With no fields at all the box takes the sprite's 2 by 1.
    expectNear(load({{"size", {0.5, 0.5}}, {"isTrigger", true}}), {0.5f, 0.5f, 0});
    expectNear(load(nlohmann::json::object()), {2, 1, 0.2f});
    EXPECT_NE(type->fields.at("size")(*type->create(), "big", refs), std::nullopt);
    EXPECT_NE(registry.find("CircleCollider2D"), nullptr);
    EXPECT_TRUE(registry.find("Rigidbody")->fields.count("velocity"));
}

}  // namespace
