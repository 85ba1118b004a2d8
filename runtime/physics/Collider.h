#pragma once
#include "runtime/core/Component.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Math.h"
#include "runtime/physics/Ray.h"

namespace tt {

// A shape that takes part in trigger contacts, ray casts and pointer presses.
// Turning a collider off (disabling it, removing it, deactivating its object) ends its trigger contacts
// with onTriggerExit; destroying its object ends them without callbacks.
class Collider : public Component {
public:
    bool isTrigger = false;

    // Axis-aligned world box of the shape after the object's transform (rotation and mirroring included).
    virtual Bounds worldBounds() const = 0;
    virtual Vec3 worldCenter() const = 0;
    // Casts the ray against this collider alone; a collider that is switched off is never hit.
    // A ray that starts inside the shape does not hit it.
    bool raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const;
    // Enabled, on an active object, and not waiting to be destroyed.
    bool inWorld() const;

protected:
    virtual bool intersect(const Ray& unitRay, float maxDistance, float& distance) const = 0;
    void attach() override;
    void detach() override;
    void onDisable() override;
};

// A box in the object's local space. Without a size given, it fits its object's sprite when it wakes.
class BoxCollider : public Collider {
public:
    Vec3 center;

    Vec3 size() const { return size_; }
    void setSize(Vec3 s);
    // Centre and size from the sprite's rectangle, 0.2 deep. Without a picture the box stays as it is.
    void fitToSprite();
    bool sizeGiven() const { return sizeGiven_; }

    Bounds worldBounds() const override;
    Vec3 worldCenter() const override;

protected:
    void awake() override;
    bool intersect(const Ray& unitRay, float maxDistance, float& distance) const override;

private:
    Vec3 size_{1, 1, 1};
    bool sizeGiven_ = false;
};

// A flat circle at its object's depth; its radius grows with the larger of the X and Y scales.
// Without a radius given, it fits its object's sprite when it wakes.
class CircleCollider2D : public Collider {
public:
    Vec2 offset;

    float radius() const { return radius_; }
    void setRadius(float r);
    void fitToSprite();
    bool radiusGiven() const { return radiusGiven_; }
    float worldRadius() const;

    Bounds worldBounds() const override;
    Vec3 worldCenter() const override;

protected:
    void awake() override;
    bool intersect(const Ray& unitRay, float maxDistance, float& distance) const override;

private:
    float radius_ = 0.5f;
    bool radiusGiven_ = false;
};

}  // namespace tt
