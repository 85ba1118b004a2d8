/*
 * Answers ray and point queries by walking the engine's roster of colliders and letting each one
 * be tested in turn. A ray cast keeps the best hit so far and replaces it when another lies in
 * front: by distance, then by drawing order, then by place in the scene tree. Drawing order
 * depends on a ranking function that installPhysics hands in and that stays set for the whole
 * process.
 */
#include "runtime/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/Engine.h"
#include "runtime/render/Camera.h"
#include "runtime/render/ParticleEffect.h"
#include "runtime/render/Sprite.h"

namespace tt {
namespace {

// Built on first use; while the function is empty, drawOrder gives every layer rank 0.
std::function<int(const std::string&)>& layerRank() {
    static std::function<int(const std::string&)> rank;
    return rank;
}

// Pairs compare rank first, so the sorting order matters only within one rank: (1, -5) lies in
// front of (0, 90).
std::pair<int, int> drawOrder(const GameObject& o) {
    const Sprite* s = o.get<Sprite>();
    const std::string& layer = s ? s->sortingLayer : std::string("Default");
    int rank = layerRank() ? layerRank()(layer) : 0;
    return {rank, s ? s->sortingOrder : 0};
}

// Depth-first position: the active scene before the kept objects, then sibling indices from the root down.
std::vector<int> sceneOrder(const GameObject& o) {
    // Filled from the leaf upwards, then reversed. Child 2 of root 1 in the active scene gives {0,
    // 1, 2}; its parent's {0, 1} is a prefix and so compares as earlier.
    std::vector<int> path;
    for (const GameObject* p = &o; p; p = p->parent()) path.push_back(p->siblingIndex());
    path.push_back(o.scene() == engine().scenes().active() ? 0 : 1);
    std::reverse(path.begin(), path.end());
    return path;
}

// The tolerance is 0.0001 up to distance 1 and grows with the distance beyond that: at 50 it is
// 0.005.
bool sameDistance(float a, float b) { return std::fabs(a - b) <= 1e-4f * std::max(1.0f, std::fabs(a)); }

bool inFrontOf(const RaycastHit& h, const RaycastHit& best) {
    if (!sameDistance(h.distance, best.distance)) return h.distance < best.distance;
    const GameObject& a = h.collider->gameObject();
    const GameObject& b = best.collider->gameObject();
    if (Physics::drawnInFront(a, b)) return true;
    if (Physics::drawnInFront(b, a)) return false;
    return sceneOrder(b) < sceneOrder(a);
}

}  // namespace

bool beingDestroyed(const GameObject& object) {
    for (const GameObject* p = &object; p; p = p->parent())
        if (p->destroyPending()) return true;
    return false;
}

std::optional<RaycastHit> Physics::raycast(const Ray& ray, float maxDistance) {
    std::optional<RaycastHit> best;
    for (Collider* c : engine().roster<Collider>().items) {
        RaycastHit hit;
        // On a complete tie, such as two colliders on one object, inFrontOf is false and the
        // earlier one in the roster stays.
        if (c->raycast(ray, maxDistance, hit) && (!best || inFrontOf(hit, *best))) best = hit;
    }
    return best;
}

std::optional<RaycastHit> Physics::raycast(Vec3 origin, Vec3 direction, float maxDistance) {
    return raycast(Ray{origin, direction}, maxDistance);
}

Ray Physics::screenRay(const Camera& camera, Vec2 screen) {
    return {camera.screenToWorld({screen.x, screen.y, 0}), {0, 0, 1}};
}

std::optional<RaycastHit> Physics::raycastFromScreen(Vec2 screen, float maxDistance) {
    const Camera* camera = Camera::main();
    if (!camera) return std::nullopt;
    return raycast(screenRay(*camera, screen), maxDistance);
}

std::vector<Collider*> Physics::overlapPoint(Vec2 point) {
    std::vector<Collider*> out;
    // The box is tested, not the shape, so a point in the corner of a circle's box counts even
    // though it lies outside the circle.
    for (Collider* c : engine().roster<Collider>().items)
        if (c->inWorld() && c->worldBounds().containsXY({point.x, point.y, 0})) out.push_back(c);
    return out;
}

void Physics::setSortingLayerRank(std::function<int(const std::string&)> rank) { layerRank() = std::move(rank); }

// Equal pairs give false both ways round, which is how inFrontOf knows to go on to scene order.
bool Physics::drawnInFront(const GameObject& a, const GameObject& b) { return drawOrder(b) < drawOrder(a); }

// Particles hit the same colliders the overlap pass sees.
std::vector<ParticleTarget> particleTargets() {
    std::vector<ParticleTarget> out;
    for (Collider* c : engine().roster<Collider>().items)
        if (c->inWorld()) out.push_back({c->worldBounds(), &c->gameObject(), c});
    return out;
}

}  // namespace tt
