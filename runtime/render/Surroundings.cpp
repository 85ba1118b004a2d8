#include "runtime/render/Surroundings.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>
#include <utility>

#include "runtime/render/FrameCulling.h"
#include "runtime/render/ImageLibrary.h"

namespace tt {
namespace {

// The strips reach this far into the picture, which is drawn over them, and past the window's
// edges, and their pieces this far over each other: a renderer may cut up to a pixel from where a
// piece starts and from its width, and no pixel may be left out.
constexpr float kSeamPixels = 2;

struct Strip {
    float x0, y0, x1, y1;
};

// The parts of the window outside the picture: columns of the window's height beside it, rows of its
// width above and below it.
std::vector<Strip> stripsAround(Vec2 picture, WindowAround w) {
    const float left = w.left - kSeamPixels, right = w.right + kSeamPixels;
    const float top = w.top - kSeamPixels, bottom = w.bottom + kSeamPixels;
    std::vector<Strip> out;
    if (w.left < 0) out.push_back({left, top, std::min(kSeamPixels, picture.x), bottom});
    if (w.right > picture.x) out.push_back({std::max(0.0f, picture.x - kSeamPixels), top, right, bottom});
    if (w.top < 0) out.push_back({left, top, right, std::min(kSeamPixels, picture.y)});
    if (w.bottom > picture.y) out.push_back({left, std::max(0.0f, picture.y - kSeamPixels), right, bottom});
    return out;
}

// How much of the picture, in unit picture space, an edge is carried on from; the outermost such
// band is left out, its pixels often part see-through.
constexpr float kEdgeBand = 0.002f;

// One axis of a picture whose edges run on past its ends: the pixels `a` to `b` show the picture's
// `t0` to `t1` (unit picture space).
struct Axis {
    float a, b, t0, t1;

    float at(float pixel) const { return t0 + (pixel - a) / (b - a) * (t1 - t0); }
    float inset() const { return 2 * kEdgeBand * std::abs(b - a); }
    // Where the picture's own colours end and its edges run on.
    float low() const { return std::min(a, b) + inset(); }
    float high() const { return std::max(a, b) - inset(); }
    // The band just inside low() or high(), as carried on outwards.
    std::pair<float, float> edgeBand(float pixel) const {
        const float edge = at(pixel), inward = at((low() + high()) * 0.5f) > edge ? 1.0f : -1.0f;
        return {edge, edge + inward * kEdgeBand};
    }
};

// Where a piece lies on one axis as a quad has it: origin, axis, and the part of the picture shown.
struct Along {
    float origin, axis, t0, t1;
};

// Shows the picture's `tA` at pixel `from` to its `tB` at pixel `to`.
Along along(float from, float to, float tA, float tB) {
    const float scale = (to - from) / (tB - tA);
    return {from - tA * scale, scale, std::min(tA, tB), std::max(tA, tB)};
}

// The pieces over pixels `from` to `to`: the edge before the picture, the picture, the edge after.
// The edges reach over the picture's piece by `seam` pixels, so rounding leaves no pixel between.
std::vector<Along> piecesOver(const Axis& axis, float from, float to, float seam) {
    std::vector<Along> out;
    if (from < axis.low()) {
        const auto [outer, inner] = axis.edgeBand(axis.low());
        out.push_back(along(from, std::min(to, axis.low() + seam), outer, inner));
    }
    const float start = std::max(from, axis.low()), end = std::min(to, axis.high());
    if (end > start) out.push_back(along(start, end, axis.at(start), axis.at(end)));
    if (to > axis.high()) {
        const auto [outer, inner] = axis.edgeBand(axis.high());
        out.push_back(along(std::max(from, axis.high() - seam), to, inner, outer));
    }
    return out;
}

Axis axisU(const DrawItem& d) { return {d.origin.x + d.u0 * d.axisU.x, d.origin.x + d.u1 * d.axisU.x, d.u0, d.u1}; }
Axis axisV(const DrawItem& d) { return {d.origin.y + d.v0 * d.axisV.y, d.origin.y + d.v1 * d.axisV.y, d.v0, d.v1}; }

// A see-through picture's pieces only meet: where they lay over each other it would show darker.
void addPictureOver(const DrawItem& picture, const Strip& strip, std::vector<DrawItem>& out) {
    const float seam = picture.color.a >= 1 ? kSeamPixels : 0;
    for (const Along& u : piecesOver(axisU(picture), strip.x0, strip.x1, seam))
        for (const Along& v : piecesOver(axisV(picture), strip.y0, strip.y1, seam)) {
            DrawItem d = picture;
            d.origin = {u.origin, v.origin};
            d.axisU = {u.axis, 0};
            d.axisV = {0, v.axis};
            d.u0 = u.t0, d.u1 = u.t1, d.v0 = v.t0, d.v1 = v.t1;
            d.ambient = false;
            out.push_back(std::move(d));
        }
}

// The art carrying the picture on past its edges, placed where it continues the picture; nothing
// when the picture has none.
std::optional<DrawItem> continued(const DrawItem& picture) {
    ImageLibrary& library = ImageLibrary::instance();
    if (picture.kind != DrawItem::Kind::Image || !library.has(picture.image)) return std::nullopt;
    const std::optional<ImageAround>& around = library.find(picture.image).around;
    if (!around) return std::nullopt;
    DrawItem d = picture;
    d.image = around->image;
    d.origin = picture.origin + picture.axisU * around->u0 + picture.axisV * around->v0;
    d.axisU = picture.axisU * (around->u1 - around->u0);
    d.axisV = picture.axisV * (around->v1 - around->v0);
    d.u0 = d.v0 = 0, d.u1 = d.v1 = 1;
    d.ambient = false;
    return d;
}

// The part of the picture over the strip, as drawn (nothing where it does not reach).
void addPartOver(const DrawItem& picture, const Strip& strip, std::vector<DrawItem>& out) {
    const Axis u = axisU(picture), v = axisV(picture);
    const float x0 = std::max(strip.x0, std::min(u.a, u.b)), x1 = std::min(strip.x1, std::max(u.a, u.b));
    const float y0 = std::max(strip.y0, std::min(v.a, v.b)), y1 = std::min(strip.y1, std::max(v.a, v.b));
    if (x1 <= x0 || y1 <= y0) return;
    DrawItem d = picture;
    std::tie(d.u0, d.u1) = std::minmax(u.at(x0), u.at(x1));
    std::tie(d.v0, d.v1) = std::minmax(v.at(y0), v.at(y1));
    out.push_back(std::move(d));
}

DrawItem rectOver(const Strip& strip, Color color) {
    DrawItem d;
    d.kind = DrawItem::Kind::Rect;
    d.origin = {strip.x0, strip.y0};
    d.axisU = {strip.x1 - strip.x0, 0};
    d.axisV = {0, strip.y1 - strip.y0};
    d.color = color;
    return d;
}

// The topmost opaque picture or rectangle over the whole picture, else the lowest picture over it
// (an edge may be part see-through); the end when there is none.
std::vector<DrawItem>::const_iterator backdropOf(const std::vector<DrawItem>& items, Vec2 picture) {
    const auto opaque = std::find_if(items.rbegin(), items.rend(), [&](const DrawItem& d) { return hidesAllUnder(d, picture); });
    if (opaque != items.rend()) return std::prev(opaque.base());
    return std::find_if(items.begin(), items.end(), [&](const DrawItem& d) {
        return d.kind == DrawItem::Kind::Image && coversArea(d, picture);
    });
}

}  // namespace

std::vector<DrawItem> surroundingsOf(const DrawList& frame, WindowAround window) {
    const Vec2 picture = frame.windowSize;
    const std::vector<Strip> strips = stripsAround(picture, window);
    std::vector<DrawItem> out;
    if (strips.empty()) return out;
    const auto& items = frame.items;
    const auto backdrop = backdropOf(items, picture);
    const std::optional<DrawItem> beyond = backdrop == items.end() ? std::nullopt : continued(*backdrop);
    for (const Strip& s : strips) {
        if (backdrop == items.end())
            out.push_back(rectOver(s, frame.clear));
        else if (backdrop->kind == DrawItem::Kind::Image)
            addPictureOver(*backdrop, s, out);
        else
            out.push_back(rectOver(s, backdrop->color));
    }
    // The art over the backdrop's own edges: a page still fetching it shows them, not the clear colour.
    if (beyond)
        for (const Strip& s : strips) addPictureOver(*beyond, s, out);
    const auto over = backdrop == items.end() ? items.begin() : std::next(backdrop);
    for (auto d = over; d != items.end(); ++d) {
        const std::optional<DrawItem> art = continued(*d);
        const bool whole = coversArea(*d, picture);
        for (const Strip& s : strips) {
            if (art && whole)
                addPictureOver(*art, s, out);
            else if (art)
                addPartOver(*art, s, out);
            else if (whole && d->kind == DrawItem::Kind::Rect)
                out.push_back(rectOver(s, d->color));
            else if (whole && d->kind == DrawItem::Kind::Image)
                addPictureOver(*d, s, out);
        }
    }
    return out;
}

std::map<std::string, const DrawItem*> sizingItems(const std::vector<DrawItem>& surroundings) {
    const auto magnified = [](const DrawItem* d) { return d->axisU.magnitude() + d->axisV.magnitude(); };
    std::map<std::string, const DrawItem*> out;
    for (const DrawItem& d : surroundings) {
        if (d.kind != DrawItem::Kind::Image) continue;
        auto [it, fresh] = out.try_emplace(d.image, &d);
        if (!fresh && magnified(&d) < magnified(it->second)) it->second = &d;
    }
    return out;
}

}  // namespace tt
