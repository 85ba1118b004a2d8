/*
 * Turns the scene's objects into a sorted list of quads in picture pixels. A Collector walks the
 * active scene and then the persistent one, projects each sprite and particle through the camera's
 * view and keeps those that touch the picture. The build step then sorts them by layer and order
 * and moves them into the DrawList. The list's view rectangle, surroundings and scene name keep
 * their defaults here.
 */
#include "runtime/render/FrameBuilder.h"

#include <algorithm>

#include "runtime/core/Engine.h"
#include "runtime/render/Animator.h"
#include "runtime/render/ImageLibrary.h"
#include "runtime/render/ParticleEffect.h"
#include "runtime/render/SortingLayers.h"
#include "runtime/render/Sprite.h"

namespace tt {
namespace {

struct Ordered {
    int layer;
    int order;
    DrawItem item;
};

// World to picture pixels: the camera's view rectangle fills the picture, y turned downwards.
class Projection {
public:
    Projection(const Camera& camera, Vec2 pixels) : view_(camera.viewBounds()), pixels_(pixels) {}
    Vec2 operator()(Vec3 w) const {
        return {(w.x - view_.min.x) / (view_.max.x - view_.min.x) * pixels_.x,
                (view_.max.y - w.y) / (view_.max.y - view_.min.y) * pixels_.y};
    }
    // Tests the box around the four corners, so a rotated quad may be kept though just its box
    // reaches the picture. Touching the border counts as seen.
    bool sees(const DrawItem& d) const {
        Vec2 c[4] = {d.origin, d.origin + d.axisU, d.origin + d.axisV, d.origin + d.axisU + d.axisV};
        float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
        for (const Vec2& p : c) {
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        }
        return maxX >= 0 && minX <= pixels_.x && maxY >= 0 && minY <= pixels_.y;
    }

private:
    Bounds view_;
    Vec2 pixels_;
};

// A picture quad from its top-left corner and its right and down edges, all in world space.
DrawItem quad(const Projection& project, Vec3 topLeft, Vec3 right, Vec3 down) {
    DrawItem d;
    d.origin = project(topLeft);
    // Projecting a point also shifts it by the view's corner; subtracting the projected origin
    // cancels that shift and leaves a pure edge vector.
    d.axisU = project(topLeft + right) - d.origin;
    d.axisV = project(topLeft + down) - d.origin;
    return d;
}

class Collector {
public:
    Collector(const Camera& camera, Vec2 pixels) : project_(camera, pixels) {}

    // `ambient`: an ancestor is decoration or moved for ever by a looping animation.
    void walk(const GameObject& o, bool ambient = false) {
        // An inactive object hides its whole subtree, because the walk does not go on to its
        // children.
        if (!o.activeSelf()) return;
        ambient = ambient || o.isDecoration();
        // Animators are checked in a pass of their own, so a sprite listed before the animator on
        // the same object still gets the right ambient flag.
        for (const auto& c : o.components())
            if (auto* a = dynamic_cast<const Animator*>(c.get())) ambient = ambient || a->loopsForEver();
        for (const auto& c : o.components()) {
            if (auto* s = dynamic_cast<const Sprite*>(c.get())) addSprite(*s, ambient);
            if (auto* p = dynamic_cast<const ParticleEffect*>(c.get())) addParticles(*p);
        }
        for (const auto& ch : o.children()) walk(*ch, ambient);
    }

    std::vector<Ordered>& items() { return items_; }

private:
    void addSprite(const Sprite& s, bool ambient) {
        if (s.image.empty() || !s.isActiveAndEnabled()) return;
        const ImageInfo& info = ImageLibrary::instance().find(s.image);
        const Mat4 m = s.gameObject().localToWorld();
        const float w = info.size.x, h = info.size.y;
        // The pivot is a fraction of the size from the bottom-left: a 2 by 1 picture with pivot
        // (0.5, 0.5) has its top-left corner at (-1, 0.5).
        const Vec3 topLeft{-info.pivot.x * w, (1 - info.pivot.y) * h, 0};
        const Vec3 worldTopLeft = m.transformPoint(topLeft);
        DrawItem d = quad(project_, worldTopLeft, m.transformVector({w, 0, 0}), m.transformVector({0, -h, 0}));
        d.image = s.image;
        d.color = s.color;
        d.ambient = ambient;
        d.object = s.gameObject().id();
        keep(s.sortingLayer, s.sortingOrder, std::move(d));
    }

    void addParticles(const ParticleEffect& e) {
        if (e.particles().empty() || !e.isActiveAndEnabled()) return;
        // The conditional yields a temporary string, which the reference keeps alive until the
        // function ends.
        const std::string& image = e.image.empty() ? std::string(kSoftDotImage) : e.image;
        float aspect = 1;
        if (!e.image.empty()) {
            const ImageInfo& info = ImageLibrary::instance().find(e.image);
            if (info.size.x > 0) aspect = info.size.y / info.size.x;
        }
        for (const Particle& p : e.particles()) {
            const float w = e.sizeAt(p), h = w * aspect;
            // Particles are centred on their position and laid along the world axes, so the
            // object's rotation does not turn their quads.
            DrawItem d = quad(project_, p.position + Vec3{-w / 2, h / 2, 0}, {w, 0, 0}, {0, -h, 0});
            d.image = image;
            d.color = e.colorAt(p);
            // Whether the effect loops decides this alone; an ambient ancestor does not pass its
            // flag on to particles.
            d.ambient = e.looping;
            d.object = e.gameObject().id();
            keep(e.sortingLayer, e.sortingOrder, std::move(d));
        }
    }

    void keep(const std::string& layer, int order, DrawItem d) {
        if (!project_.sees(d)) return;
        items_.push_back({SortingLayers::instance().index(layer), order, std::move(d)});
    }

    Projection project_;
    std::vector<Ordered> items_;
};

}  // namespace

DrawList FrameBuilder::build(const Camera& camera, Vec2 pixels) {
    Collector collect(camera, pixels);
    if (Scene* active = engine().scenes().active())
        for (const auto& root : active->roots()) collect.walk(*root);
    for (const auto& root : engine().scenes().persistent().roots()) collect.walk(*root);

    std::vector<Ordered>& items = collect.items();
    // The sort has to be stable: items equal in layer and order keep the walk's order, so children
    // draw over their parents and persistent objects over the active scene.
    std::stable_sort(items.begin(), items.end(), [](const Ordered& a, const Ordered& b) {
        return a.layer != b.layer ? a.layer < b.layer : a.order < b.order;
    });
    DrawList list;
    list.windowSize = pixels;
    list.items.reserve(items.size());
    for (Ordered& o : items) list.items.push_back(std::move(o.item));
    return list;
}

}  // namespace tt
