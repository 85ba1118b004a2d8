/*
 * Connects physics to the rest of the engine: it passes the render module's layer ranking to
 * Physics, adds the system that runs each frame, and tells the component registry how loaded data
 * reaches the colliders and bodies.
 */
#include "runtime/physics/PhysicsModule.h"

#include "runtime/physics/Collider.h"
#include "runtime/physics/Physics.h"
#include "runtime/physics/PhysicsSystem.h"
#include "runtime/physics/Rigidbody.h"
#include "runtime/render/SortingLayers.h"

namespace tt {

void installPhysics(Engine& engine) {
    Physics::setSortingLayerRank([](const std::string& layer) { return SortingLayers::instance().index(layer); });
    // The check lets this be called again; a second system would step every body twice a frame.
    if (!engine.system<PhysicsSystem>()) engine.addSystem(Phase::Physics, std::make_unique<PhysicsSystem>());
}

void registerPhysicsTypes(ComponentRegistry& registry) {
    // The size is private and goes in through setSize, while the public centre is written
    // directly. A box left without a given size is fitted to its sprite after loading.
    registry.add<BoxCollider>("BoxCollider")
        .field("center", &BoxCollider::center)
        .property<Vec3>("size", [](BoxCollider& b, const Vec3& size) { b.setSize(size); })
        .field<bool>("isTrigger", &BoxCollider::isTrigger)
        .afterLoad([](BoxCollider& b) {
            if (!b.sizeGiven()) b.fitToSprite();
        });
    registry.add<CircleCollider2D>("CircleCollider2D")
        .field("offset", &CircleCollider2D::offset)
        .property<float>("radius", [](CircleCollider2D& c, const float& radius) { c.setRadius(radius); })
        .field<bool>("isTrigger", &CircleCollider2D::isTrigger)
        .afterLoad([](CircleCollider2D& c) {
            if (!c.radiusGiven()) c.fitToSprite();
        });
    registry.add<Rigidbody>("Rigidbody")
        .field("useGravity", &Rigidbody::useGravity)
        .field("isKinematic", &Rigidbody::isKinematic)
        .field("velocity", &Rigidbody::velocity);
}

}  // namespace tt
