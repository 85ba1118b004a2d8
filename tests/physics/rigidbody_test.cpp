/*
 * Runs bodies through sixty engine frames of 1/60 s with physics installed and compares where they
 * end. The first test walks a table of settings, with a new engine for each row so that no time
 * scale or body carries over. The second checks that velocity is meant in world units.
 */
#include <gtest/gtest.h>

#include "runtime/core/Engine.h"
#include "runtime/physics/PhysicsModule.h"
#include "runtime/physics/Rigidbody.h"

using namespace tt;

namespace {

struct BodyCase {
    const char* name;
    bool useGravity;
    bool isKinematic;
    Vec3 velocity;
    float timeScale;
    Vec3 position;     // after one second of 60 frames
    Vec3 endVelocity;
};

TEST(Rigidbody, GravityVelocityAndKinematic) {
    // Gravity is added before each move: after n frames y = g dt^2 n(n+1)/2.
    const float fallen = Rigidbody::kGravity * (60.0f * 61.0f / 2.0f) / 3600.0f;
    // The sum gives 1830 / 3600, about 0.508 of kGravity, not the 0.5 of continuous motion. The
    // kinematic and paused rows expect their velocity back unchanged.
    const std::vector<BodyCase> cases = {
        {"falls", true, false, {}, 1, {0, fallen, 0}, {0, Rigidbody::kGravity, 0}},
        {"glides", false, false, {1, 2, -1}, 1, {1, 2, -1}, {1, 2, -1}},
        {"kinematic keeps still", true, true, {3, 0, 0}, 1, {}, {3, 0, 0}},
        {"paused", true, false, {1, 0, 0}, 0, {}, {1, 0, 0}},
    };
    for (const BodyCase& c : cases) {
        SCOPED_TRACE(c.name);
        Engine e;
        installPhysics(e);
        auto scene = std::make_unique<Scene>("test");
        // The reference outlives the move below, which hands over the pointer and leaves the Scene
        // where it is.
        Rigidbody& body = scene->create("body").add<Rigidbody>();
        e.scenes().setActive(std::move(scene));
        body.useGravity = c.useGravity;
        body.isKinematic = c.isKinematic;
        body.velocity = c.velocity;
        e.time().timeScale = c.timeScale;
        for (int i = 0; i < 60; ++i) e.step(1.0f / 60);
        Vec3 p = body.gameObject().position();
        EXPECT_NEAR(p.x, c.position.x, 1e-3f);
        EXPECT_NEAR(p.y, c.position.y, 1e-3f);
        EXPECT_NEAR(p.z, c.position.z, 1e-3f);
        // Built up from sixty small additions, so compared with a tolerance; x is never added to
        // and must be exact.
        EXPECT_NEAR(body.velocity.y, c.endVelocity.y, 1e-3f);
        EXPECT_EQ(body.velocity.x, c.endVelocity.x);
    }
}

TEST(Rigidbody, MovesInWorldSpaceUnderAScaledParent) {
    Engine e;
    installPhysics(e);
    auto scene = std::make_unique<Scene>("test");
    GameObject& parent = scene->create("parent");
    parent.setLocalScale({2, 2, 1});
    Rigidbody& body = parent.createChild("body").add<Rigidbody>();
    e.scenes().setActive(std::move(scene));
    body.useGravity = false;
    body.velocity = {1, 0, 0};
    for (int i = 0; i < 60; ++i) e.step(1.0f / 60);
    EXPECT_NEAR(body.gameObject().position().x, 1, 1e-3f);
    // One world unit under a parent scaled by 2 is half a local unit.
    EXPECT_NEAR(body.gameObject().localPosition().x, 0.5f, 1e-3f);
}

}  // namespace
