/*
 * Casts rays at box and circle colliders and checks which object is hit and how far away. The
 * fixture puts one scene into an engine; box() fills it, cast() shoots along +z from z = -10, and
 * hitName() turns the outcome into a name that compares easily. No frame is stepped, so a collider
 * must be found by a cast as soon as it is added, moved or switched. The sorting layer rank is
 * static state shared between tests.
 */
#include <gtest/gtest.h>

#include "runtime/core/Engine.h"
#include "runtime/physics/Collider.h"
#include "runtime/physics/Physics.h"
#include "runtime/physics/PhysicsModule.h"
#include "runtime/render/Camera.h"
#include "runtime/render/Sprite.h"

using namespace tt;

namespace {

struct RaycastTest : ::testing::Test {
    Engine e;
    Scene* scene = nullptr;
    void SetUp() override {
        auto s = std::make_unique<Scene>("test");
        // Taken before the move, which leaves s null; the engine owns the scene afterwards.
        scene = s.get();
        e.scenes().setActive(std::move(s));
    }
    // A rank left behind by one test would change which collider wins in the next.
    void TearDown() override { Physics::setSortingLayerRank({}); }
    GameObject& box(const std::string& name, Vec3 at, int sortingOrder = 0) {
        GameObject& o = scene->create(name);
        o.setPosition(at);
        o.add<Sprite>().sortingOrder = sortingOrder;
        o.add<BoxCollider>();  // no picture: a unit box, 1 deep
        return o;
    }
    static std::string hitName(const std::optional<RaycastHit>& hit) {
        return hit ? hit->collider->gameObject().name : "nothing";
    }
    // Straight into the scene from the camera's depth.
    static std::optional<RaycastHit> cast(Vec2 at, float maxDistance = kUnlimited) {
        return Physics::raycast({at.x, at.y, -10}, {0, 0, 1}, maxDistance);
    }
};

TEST_F(RaycastTest, PicksTheNearestAlongTheRay) {
    box("back", {0, 0, 0});
    box("front", {0.3f, 0, -2});
    // At x = 0.2 both boxes are in the way: back spans -0.5 to 0.5 and front -0.2 to 0.8.
    std::optional<RaycastHit> hit = cast({0.2f, 0});
    EXPECT_EQ(hitName(hit), "front");
    // The front box is centred at z = -2 and 1 deep, so its near face is at -2.5, 7.5 from the
    // ray's start.
    EXPECT_NEAR(hit->distance, 7.5f, 1e-4f);
    EXPECT_NEAR(hit->point.z, -2.5f, 1e-4f);
    EXPECT_EQ(hitName(cast({-0.4f, 0})), "back");
    EXPECT_EQ(hitName(cast({3, 0})), "nothing");
}

TEST_F(RaycastTest, AtEqualDepthTheOneDrawnInFrontWins) {
    box("high", {0, 0, 0}, 5);
    box("low", {0.1f, 0, 0}, 1);
    EXPECT_EQ(hitName(cast({0, 0})), "high");
    scene->create("later").add<BoxCollider>();
    box("same", {0.1f, 0, 0}, 5);
    EXPECT_EQ(hitName(cast({0, 0})), "same");  // equal order: the later one in scene order
    // The first root is "high", the first object created; it ties with "same" at order 5.
    scene->roots()[0]->get<Sprite>()->sortingLayer = "Front";
    Physics::setSortingLayerRank([](const std::string& layer) { return layer == "Front" ? 1 : 0; });
    EXPECT_EQ(hitName(cast({0, 0})), "high");  // the layer decides before the order
}

// A tap button is pressed only when nothing lies in front of it by more than 0.01.
TEST_F(RaycastTest, ANearerColliderBlocksAButtonButOneAtItsDepthDoesNot) {
    GameObject& button = box("button", {0, 0, 0});
    GameObject& cover = box("cover", {0.4f, 0, -0.5f});
    box("neighbour", {-0.4f, 0, 0});
    auto blocked = [&](Vec2 at) {
        RaycastHit own;
        Ray ray{{at.x, at.y, -10}, {0, 0, 1}};
        EXPECT_TRUE(button.get<BoxCollider>()->raycast(ray, 1e8f, own));
        // The button's face is at 9.5, so the ray ends at 9.49: the cover's face at 9.0 is within
        // reach, the neighbour's at 9.5 is not.
        return Physics::raycast(ray, own.distance - 0.01f).has_value();
    };
    EXPECT_TRUE(blocked({0.2f, 0}));
    EXPECT_FALSE(blocked({-0.2f, 0}));
    cover.get<BoxCollider>()->setEnabled(false);
    EXPECT_FALSE(blocked({0.2f, 0}));
}

TEST_F(RaycastTest, SwitchedOffCollidersAndRaysFromInsideMiss) {
    GameObject& a = box("a", {0, 0, 0});
    a.get<BoxCollider>()->setEnabled(false);
    EXPECT_EQ(hitName(cast({0, 0})), "nothing");
    a.get<BoxCollider>()->setEnabled(true);
    a.setActive(false);
    EXPECT_EQ(hitName(cast({0, 0})), "nothing");
    a.setActive(true);
    // Starts at the box's centre.
    EXPECT_EQ(hitName(Physics::raycast({0, 0, 0}, {0, 0, 1})), "nothing");
    EXPECT_EQ(hitName(cast({0, 0}, 9.4f)), "nothing");  // stops short of the front face at 9.5
    EXPECT_EQ(hitName(cast({0, 0}, 9.6f)), "a");
}

TEST_F(RaycastTest, ACircleIsFlatAtItsObjectsDepth) {
    GameObject& handle = scene->create("handle");
    handle.setPosition({1, 1, 2});
    handle.setLocalScale({2, 3, 0});
    handle.add<CircleCollider2D>().setRadius(0.5f);
    // Radius 0.5 under the y scale of 3 reaches 1.5 above y = 1, so 2.4 hits and 2.6 misses. The z
    // scale of 0 does not matter.
    std::optional<RaycastHit> hit = cast({1, 2.4f});
    EXPECT_EQ(hitName(hit), "handle");
    EXPECT_NEAR(hit->distance, 12, 1e-4f);
    EXPECT_EQ(hitName(cast({1, 2.6f})), "nothing");
}

TEST_F(RaycastTest, ScreenRayStartsAtTheCameraAndLooksIn) {
    GameObject& cam = scene->create("Main Camera");
    cam.tag = "MainCamera";
    cam.setPosition({2, 0, -10});
    Camera& camera = cam.add<Camera>();
    box("item", {2.5f, 0.5f, 0});
    Vec2 screen = camera.worldToScreen({2.5f, 0.5f, 0}).xy();
    Ray ray = Physics::screenRay(camera, screen);
    // The ray starts at the item's x, not the camera's 2: rays run parallel instead of fanning
    // out.
    EXPECT_NEAR(ray.origin.x, 2.5f, 1e-4f);
    EXPECT_NEAR(ray.origin.z, -10, 1e-4f);
    EXPECT_EQ(ray.direction, (Vec3{0, 0, 1}));
    EXPECT_EQ(hitName(Physics::raycastFromScreen(screen)), "item");
}

}  // namespace
