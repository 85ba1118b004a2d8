#include "runtime/render/FrameCulling.h"

#include <algorithm>
#include <cmath>

#include "runtime/render/ImageLibrary.h"

namespace tt {

// An unrotated, unmirrored or mirrored quad whose shown part spans the whole area, with some slack
// for rounding.
bool coversArea(const DrawItem& d, Vec2 area) {
    constexpr float kSlack = 0.01f;
    if (std::abs(d.axisU.y) > kSlack || std::abs(d.axisV.x) > kSlack) return false;
    // Only the shown part counts: a 1280 wide picture filled to u1 0.5 ends at 640 and does not
    // cover. Mirroring makes x0 larger than x1, hence the min and max below.
    const float x0 = d.origin.x + d.axisU.x * d.u0, x1 = d.origin.x + d.axisU.x * d.u1;
    const float y0 = d.origin.y + d.axisV.y * d.v0, y1 = d.origin.y + d.axisV.y * d.v1;
    return std::min(x0, x1) <= kSlack && std::max(x0, x1) >= area.x - kSlack && std::min(y0, y1) <= kSlack &&
           std::max(y0, y1) >= area.y - kSlack;
}

namespace {

bool isOpaque(const DrawItem& d) {
    if (d.color.a < 1) return false;
    if (d.kind == DrawItem::Kind::Rect) return true;
    ImageLibrary& library = ImageLibrary::instance();
    // has() comes first because find() would warn about an unknown id and store a placeholder for
    // it.
    return d.kind == DrawItem::Kind::Image && library.has(d.image) && library.find(d.image).opaque;
}

bool outside(const DrawItem& d, Vec2 area) {
    if (d.kind == DrawItem::Kind::Text || area.x <= 0 || area.y <= 0) return false;  // text may overflow its box
    const Vec2 c[4] = {d.origin, d.origin + d.axisU, d.origin + d.axisV, d.origin + d.axisU + d.axisV};
    const auto [minX, maxX] = std::minmax({c[0].x, c[1].x, c[2].x, c[3].x});
    const auto [minY, maxY] = std::minmax({c[0].y, c[1].y, c[2].y, c[3].y});
    return maxX < 0 || minX > area.x || maxY < 0 || minY > area.y;
}

}  // namespace

// The shape first: it rules out nearly every item without looking the picture up.
bool hidesAllUnder(const DrawItem& d, Vec2 area) { return area.x > 0 && area.y > 0 && coversArea(d, area) && isOpaque(d); }

void dropUnseen(DrawList& frame) {
    std::vector<DrawItem>& items = frame.items;
    const auto cover = std::find_if(items.rbegin(), items.rend(),
                                    [&](const DrawItem& d) { return hidesAllUnder(d, frame.windowSize); });
    // base() points one past the cover, so stepping back lands on the cover itself, which stays.
    // With the cover at index 3, items 0 to 2 are erased.
    if (cover != items.rend()) items.erase(items.begin(), std::prev(cover.base()));
    std::erase_if(items, [&](const DrawItem& d) { return d.color.a <= 0 || outside(d, frame.windowSize); });
}

}  // namespace tt
