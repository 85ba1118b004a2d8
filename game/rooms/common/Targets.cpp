/*
 * Decides whether a held tool has arrived at its target, using rectangles in world space and
 * leaving depth out. areaOf() supplies the target's rectangle and reaches() tests the tool against
 * it, first by point and then by overlap. reachesTarget() does the same for the target stored in
 * the Tool, which aimAt() replaces.
 */
#include "game/rooms/common/Targets.h"

#include <algorithm>

#include "runtime/core/GameObject.h"
#include "runtime/render/Sprite.h"

namespace game {

using namespace tt;

namespace {
constexpr float kOverlapShare = 0.5f;

std::optional<Bounds> pictureOf(const GameObject& o) {
    const Sprite* sprite = o.get<Sprite>();
    if (!sprite || sprite->image.empty()) return std::nullopt;
    return sprite->worldBounds();
}

Bounds worldRect(const GameObject& o, const TargetArea& area) {
    const Mat4 toWorld = o.localToWorld();
    const Vec2 h = area.size * 0.5f;
    // Starts inside out, so the first corner sets all four sides. Taking the extremes of the
    // transformed corners keeps the result upright: a rotated area gives the larger box around it.
    Bounds b{{1e30f, 1e30f, 0}, {-1e30f, -1e30f, 0}};
    for (float sx : {-1.f, 1.f})
        for (float sy : {-1.f, 1.f}) {
            const Vec3 p = toWorld.transformPoint({area.center.x + sx * h.x, area.center.y + sy * h.y, 0});
            b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y), 0};
            b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y), 0};
        }
    return b;
}

float areaXY(const Bounds& b) { return std::max(0.f, b.size().x) * std::max(0.f, b.size().y); }

// Touching edges give a width or height of zero and count as no overlap. Testing both sides also
// stops two negative gaps from multiplying into a positive area.
float overlapXY(const Bounds& a, const Bounds& b) {
    const float w = std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x);
    const float h = std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y);
    return w > 0 && h > 0 ? w * h : 0;
}
}  // namespace

std::optional<Bounds> areaOf(const GameObject& target) {
    if (const TargetArea* area = target.get<TargetArea>()) return worldRect(target, *area);
    return pictureOf(target);
}

Vec3 pictureCentre(const GameObject& object) {
    if (auto picture = pictureOf(object)) return {picture->center().x, picture->center().y, object.position().z};
    return object.position();
}

bool reaches(const GameObject& tool, const GameObject& target) {
    const std::optional<Bounds> area = areaOf(target);
    if (!area) return false;
    // A long tool (a mop, a duster on a stick) works with its end only: its handle over the target is not it.
    const Tool* t = tool.get<Tool>();
    if (t && t->end) return area->containsXY(t->end->position());
    if (area->containsXY(tool.position())) return true;
    const std::optional<Bounds> picture = pictureOf(tool);
    if (!picture) return false;
    // Measuring against the smaller one lets a small tool count on a large target and the reverse:
    // a picture of 2 by 2 over an area of 1 by 1 needs 0.5 covered, not 2.
    const float smaller = std::min(areaXY(*picture), areaXY(*area));
    return smaller > 0 && overlapXY(*picture, *area) >= kOverlapShare * smaller;
}

GameObject* targetOf(const GameObject& tool) {
    const Tool* t = tool.get<Tool>();
    return t ? t->target : nullptr;
}

void aimAt(GameObject& tool, GameObject* target) {
    if (Tool* t = tool.get<Tool>()) t->target = target;
}

bool reachesTarget(const GameObject& tool) {
    const GameObject* target = targetOf(tool);
    return target && reaches(tool, *target);
}

}  // namespace game
