/*
 * Tests rays against boxes and discs and keeps the engine's roster of colliders up to date.
 * Collider::raycast checks the collider's state, makes the direction unit length and passes the
 * ray to the shape's intersect(), so distances are in world units. A box is tested in coordinates
 * where it spans -1 to 1 on each axis, which covers rotation, scale and skew alike; a circle is
 * tested on a plane of constant z. On awake a shape takes its size from the sprite unless one was
 * already set.
 */
#include "runtime/physics/Collider.h"

#include <cmath>

#include "runtime/core/Engine.h"
#include "runtime/physics/Physics.h"
#include "runtime/physics/PhysicsSystem.h"
#include "runtime/render/Sprite.h"

namespace tt {
namespace {

Vec3 absolute(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

Vec3 cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

// The box as a centre and three half-edge vectors in world space (a parallelepiped under skewing parents).
struct WorldBox {
    Vec3 center;
    Vec3 half[3];
};

// Inverse of the matrix whose columns are the three axes; false when they span no volume.
bool invert(const Vec3 (&axes)[3], double (&inv)[3][3]) {
    const double a = axes[0].x, b = axes[1].x, c = axes[2].x;
    const double d = axes[0].y, e = axes[1].y, f = axes[2].y;
    const double g = axes[0].z, h = axes[1].z, i = axes[2].z;
    const double det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    // The limit is tiny because thin boxes have small determinants: half edges of 0.5, 0.5 and
    // 0.00001 give 0.0000025, which must still pass.
    if (std::fabs(det) < 1e-30) return false;
    // The cofactors are already transposed, so dividing each by det gives the inverse directly.
    const double cof[3][3] = {{e * i - f * h, c * h - b * i, b * f - c * e},
                              {f * g - d * i, a * i - c * g, c * d - a * f},
                              {d * h - e * g, b * g - a * h, a * e - b * d}};
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3; ++k) inv[r][k] = cof[r][k] / det;
    return true;
}

void multiply(const double (&m)[3][3], Vec3 v, double (&out)[3]) {
    for (int r = 0; r < 3; ++r) out[r] = m[r][0] * v.x + m[r][1] * v.y + m[r][2] * v.z;
}

// Ray against the box |x_i| <= 1 in the box's own coordinates. Returns the entry distance.
bool slab(const WorldBox& box, const Ray& ray, float maxDistance, float& distance) {
    Vec3 axes[3] = {box.half[0], box.half[1], box.half[2]};
    int flat = -1, flatCount = 0;
    // The squared limit 1e-14 means a half edge shorter than 1e-7 counts as flat.
    for (int i = 0; i < 3; ++i)
        if (axes[i].sqrMagnitude() < 1e-14f) {
            flat = i;
            ++flatCount;
        }
    if (flatCount > 1) return false;  // no area to hit
    if (flat >= 0) {
        // A box squashed to no depth (scale or size 0 on one axis) is still hit on its face.
        Vec3 n = cross(axes[(flat + 1) % 3], axes[(flat + 2) % 3]);
        // n is perpendicular to the face spanned by the other two axes. A length of 1e-5 is thin,
        // yet gives the box the volume that invert needs.
        axes[flat] = n * (1e-5f / n.magnitude());
    }
    double inv[3][3], o[3], d[3];
    if (!invert(axes, inv)) return false;
    // The origin is a point and needs the centre taken off; the direction is only transformed. It
    // is not made unit length again, so t along it remains a world distance.
    multiply(inv, ray.origin - box.center, o);
    multiply(inv, ray.direction, d);
    double enter = -INFINITY, leave = INFINITY;
    for (int i = 0; i < 3; ++i) {
        // The ray runs parallel to this pair of faces: outside them it can never hit, between them
        // they set no limit.
        if (std::fabs(d[i]) < 1e-12) {
            if (std::fabs(o[i]) > 1) return false;
            continue;
        }
        // With o = 5 and d = -1 the faces are crossed at t1 = 6 and t2 = 4, so this axis allows 4
        // to 6. The box is hit where the ranges of all three axes overlap.
        double t1 = (-1 - o[i]) / d[i], t2 = (1 - o[i]) / d[i];
        enter = std::max(enter, std::min(t1, t2));
        leave = std::min(leave, std::max(t1, t2));
    }
    // A ray that starts inside the box has a negative entry and counts as a miss: o = 0, d = -1
    // gives -1 to 1.
    if (enter > leave || enter < 0 || enter > maxDistance) return false;
    distance = static_cast<float>(enter);
    return true;
}

}  // namespace

bool Collider::inWorld() const { return isActiveAndEnabled() && !beingDestroyed(gameObject()); }

bool Collider::raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    float length = ray.direction.magnitude();
    // Written as a negation so that a NaN maxDistance is refused too. A zero direction would make
    // the division below meaningless.
    if (!inWorld() || length == 0 || !(maxDistance >= 0)) return false;
    // A direction of (0, 0, 2) becomes (0, 0, 1); otherwise a hit 10 units away would be reported
    // as 5.
    Ray unit{ray.origin, ray.direction / length};
    float distance = 0;
    if (!intersect(unit, maxDistance, distance)) return false;
    // The query is const, but the hit hands out a collider the caller may change.
    hit = {const_cast<Collider*>(this), distance, unit.at(distance)};
    return true;
}

void Collider::attach() {
    Component::attach();
    engine().roster<Collider>().add(this);
}

void Collider::detach() {
    // The physics system is optional, hence the test. Its contacts let go of this collider while
    // it is still attached.
    if (auto* physics = engine().system<PhysicsSystem>()) physics->contacts().forget(*this);
    engine().roster<Collider>().remove(this);
    Component::detach();
}

void Collider::onDisable() {
    // Must come before engine(), as there may be no current engine when a component is disabled.
    if (!Engine::current()) return;
    if (auto* physics = engine().system<PhysicsSystem>()) physics->contacts().end(*this);
}

// Marks the size as chosen, so awake() does not replace it with the sprite's.
void BoxCollider::setSize(Vec3 s) {
    size_ = s;
    sizeGiven_ = true;
}

void BoxCollider::fitToSprite() {
    const Sprite* sprite = gameObject().get<Sprite>();
    // Without a sprite image the size and the flag stay as they are, so a later call can still
    // fit.
    if (!sprite || sprite->image.empty()) return;
    Bounds b = sprite->localBounds();
    center = {b.center().x, b.center().y, 0};
    // A sprite is flat, so the depth is a fixed 0.2: one of 2 by 1 gives a box of (2, 1, 0.2).
    setSize({b.size().x, b.size().y, 0.2f});
}

void BoxCollider::awake() {
    if (!sizeGiven_) fitToSprite();
}

namespace {
WorldBox worldBoxOf(const BoxCollider& box) {
    Mat4 m = box.gameObject().localToWorld();
    // Half edges are used because slab measures from the centre: size 4 under scale 2 gives a half
    // edge of 2 * 2 = 4.
    Vec3 s = box.size() * 0.5f;
    return {m.transformPoint(box.center), {m.column(0) * s.x, m.column(1) * s.y, m.column(2) * s.z}};
}
}  // namespace

Bounds BoxCollider::worldBounds() const {
    WorldBox w = worldBoxOf(*this);
    // Adding absolute components covers the box at any rotation. Half edges of 1 turned 45 degrees
    // about z reach 0.71 + 0.71, about 1.41, along x and y.
    Vec3 extent = absolute(w.half[0]) + absolute(w.half[1]) + absolute(w.half[2]);
    return {w.center - extent, w.center + extent};
}

Vec3 BoxCollider::worldCenter() const { return gameObject().localToWorld().transformPoint(center); }

bool BoxCollider::intersect(const Ray& unitRay, float maxDistance, float& distance) const {
    return slab(worldBoxOf(*this), unitRay, maxDistance, distance);
}

void CircleCollider2D::setRadius(float r) {
    radius_ = r;
    radiusGiven_ = true;
}

void CircleCollider2D::fitToSprite() {
    const Sprite* sprite = gameObject().get<Sprite>();
    if (!sprite || sprite->image.empty()) return;
    Bounds b = sprite->localBounds();
    offset = b.center().xy();
    // The longer side decides, so the circle reaches both ends of it: 3 by 2 gives radius 1.5.
    setRadius(std::max(b.size().x, b.size().y) * 0.5f);
}

void CircleCollider2D::awake() {
    if (!radiusGiven_) fitToSprite();
}

float CircleCollider2D::worldRadius() const {
    Vec3 s = gameObject().lossyScale();
    // The shape stays a circle under uneven scale by taking the larger factor. Mirroring does not
    // matter: scale (2, -3) triples the radius.
    return radius_ * std::max(std::fabs(s.x), std::fabs(s.y));
}

Vec3 CircleCollider2D::worldCenter() const {
    return gameObject().localToWorld().transformPoint({offset.x, offset.y, 0});
}

Bounds CircleCollider2D::worldBounds() const {
    Vec3 c = worldCenter();
    float r = worldRadius();
    // The disc has no thickness, so both corners share the same z.
    return {{c.x - r, c.y - r, c.z}, {c.x + r, c.y + r, c.z}};
}

bool CircleCollider2D::intersect(const Ray& unitRay, float maxDistance, float& distance) const {
    Vec3 c = worldCenter();
    if (unitRay.direction.z == 0) return false;  // a ray along the plane never crosses the disc
    // The disc faces along world z whatever the object's rotation. From z = -10 to a disc at 0, a
    // direction with z = 0.8 gives t = 12.5, the distance along the slanted ray.
    float t = (c.z - unitRay.origin.z) / unitRay.direction.z;
    if (t < 0 || t > maxDistance) return false;
    Vec2 p = unitRay.at(t).xy() - c.xy();
    float r = worldRadius();
    // Comparing squares needs no root, and a point exactly on the rim is a hit.
    if (p.x * p.x + p.y * p.y > r * r) return false;
    distance = t;
    return true;
}

}  // namespace tt
