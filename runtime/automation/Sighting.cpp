#include "runtime/automation/Sighting.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "runtime/core/GameObject.h"
#include "runtime/render/ImageLibrary.h"

namespace tt {
namespace {

// Samples per side of the picture.
constexpr int kGrid = 40;
// An own pixel this faint is not part of the picture.
constexpr float kPartOfPicture = 0.05f;

void collectIds(const GameObject& o, std::set<std::uint64_t>& ids) {
    ids.insert(o.id());
    for (const auto& child : o.children()) collectIds(*child, ids);
}

// The point of unit picture space under screen point p, when the item's quad holds it.
std::optional<Vec2> unitPoint(const DrawItem& d, Vec2 p) {
    const float det = d.axisU.x * d.axisV.y - d.axisU.y * d.axisV.x;
    if (std::fabs(det) < 1e-6f) return std::nullopt;
    const Vec2 r = p - d.origin;
    const float u = (r.x * d.axisV.y - r.y * d.axisV.x) / det;
    const float v = (d.axisU.x * r.y - d.axisU.y * r.x) / det;
    if (u < d.u0 || u > d.u1 || v < d.v0 || v > d.v1) return std::nullopt;
    return Vec2{u, v};
}

// A picture that may hide the one sighted, with a box around its quad (a pixel to spare for rounding):
// most sample points lie outside most of them.
struct Cover {
    const DrawItem* item;
    Vec2 min, max;
};

// The pictures drawn after item `own`, the last first, leaving out text and the object's family.
std::vector<Cover> coversOver(const std::vector<DrawItem>& items, std::size_t own,
                              const std::set<std::uint64_t>& family) {
    std::vector<Cover> covers;
    for (std::size_t k = items.size(); k-- > own + 1;) {
        const DrawItem& d = items[k];
        if (d.kind == DrawItem::Kind::Text || family.count(d.object)) continue;
        const auto at = [&d](float u, float v) { return d.origin + d.axisU * u + d.axisV * v; };
        const Vec2 corners[4] = {at(d.u0, d.v0), at(d.u1, d.v0), at(d.u0, d.v1), at(d.u1, d.v1)};
        Cover c{&d, corners[0], corners[0]};
        for (const Vec2& corner : corners) {
            c.min = {std::min(c.min.x, corner.x), std::min(c.min.y, corner.y)};
            c.max = {std::max(c.max.x, corner.x), std::max(c.max.y, corner.y)};
        }
        c.min = c.min - Vec2{1, 1};
        c.max = c.max + Vec2{1, 1};
        covers.push_back(c);
    }
    return covers;
}

class Pictures {
public:
    explicit Pictures(const AlphaSource& source) : source_(source) {}
    // The picture's own alpha at a unit point: 1 for rectangles, opaque pictures and unknown pixels.
    float alphaAt(const DrawItem& d, Vec2 unit) {
        if (d.kind == DrawItem::Kind::Rect) return 1;
        const AlphaMask* mask = maskOf(d.image);
        return mask ? mask->at(unit.x, unit.y) : 1;
    }

private:
    const AlphaMask* maskOf(const std::string& id) {
        auto known = masks_.find(id);
        if (known != masks_.end()) return known->second.get();
        ImageLibrary& library = ImageLibrary::instance();
        const bool opaque = library.has(id) && library.find(id).opaque;
        auto mask = opaque || !source_ ? nullptr : source_(id);
        return masks_.emplace(id, std::move(mask)).first->second.get();
    }

    const AlphaSource& source_;
    std::map<std::string, std::shared_ptr<const AlphaMask>> masks_;
};

}  // namespace

Sighting sight(const DrawList& frame, const GameObject& object, const std::string& image, const AlphaSource& alpha) {
    Sighting out;
    const auto& items = frame.items;
    std::size_t own = 0;
    while (own < items.size() && !(items[own].object == object.id() && items[own].kind != DrawItem::Kind::Text &&
                                   items[own].image == image))
        ++own;
    if (own == items.size()) return out;
    out.drawn = true;
    const DrawItem& mine = items[own];
    if (mine.color.a <= 0) return out;

    std::set<std::uint64_t> family;
    collectIds(object, family);
    Pictures pictures(alpha);
    const std::vector<Cover> covers = coversOver(items, own, family);
    const Vec2 area = frame.windowSize;
    int counted = 0, seen = 0, off = 0, unseen = 0;
    std::map<std::uint64_t, int> hiddenBy;
    // Two passes: without a pixel of its own that shows, the whole rectangle is the picture.
    for (int pass = 0; pass < 2 && counted == 0; ++pass)
        for (int j = 0; j < kGrid; ++j)
            for (int i = 0; i < kGrid; ++i) {
                const Vec2 unit{mine.u0 + (mine.u1 - mine.u0) * (static_cast<float>(i) + 0.5f) / kGrid,
                                mine.v0 + (mine.v1 - mine.v0) * (static_cast<float>(j) + 0.5f) / kGrid};
                if (pass == 0 && pictures.alphaAt(mine, unit) < kPartOfPicture) continue;
                ++counted;
                const Vec2 p = mine.origin + mine.axisU * unit.x + mine.axisV * unit.y;
                if (p.x < 0 || p.y < 0 || p.x > area.x || p.y > area.y) {
                    ++off;
                    continue;
                }
                const DrawItem* cover = nullptr;
                for (auto c = covers.begin(); c != covers.end() && !cover; ++c) {
                    if (p.x < c->min.x || p.y < c->min.y || p.x > c->max.x || p.y > c->max.y) continue;
                    std::optional<Vec2> at = unitPoint(*c->item, p);
                    if (at && c->item->color.a * pictures.alphaAt(*c->item, *at) >= kOpaqueEnough) cover = c->item;
                }
                if (!cover) {
                    ++seen;
                    continue;
                }
                ++unseen;
                ++hiddenBy[cover->object];
            }
    const float n = static_cast<float>(counted);
    out.seen = static_cast<float>(seen) / n;
    out.offScreen = static_cast<float>(off) / n;
    out.covered = static_cast<float>(unseen) / n;
    for (const auto& [id, count] : hiddenBy) {
        const float share = static_cast<float>(count) / n;
        if (share > out.coveredMost) out.coveredMostBy = id, out.coveredMost = share;
    }
    return out;
}

}  // namespace tt
