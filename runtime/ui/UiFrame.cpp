/*
 * Turns the UI components below enabled canvases into draw items in picture pixels. The canvases
 * are first moved onto the camera; then the objects are visited in the engine's order, and each
 * image or text is projected through its object's matrix and appended to the list. Images keep the
 * projected shape, while texts get an upright box around it.
 */
#include "runtime/ui/UiFrame.h"

#include <algorithm>

#include "runtime/core/Engine.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/UIImage.h"
#include "runtime/ui/UIText.h"

namespace tt {
namespace {

// World point -> picture pixel (origin top-left, y down).
Vec2 toPicture(const Camera& camera, const Mat4& m, Vec3 local) {
    // Screen y runs upwards, so it is taken from the picture height: y 100 on a picture 1080 high
    // becomes 980.
    Vec3 s = camera.worldToScreen(m.transformPoint(local));
    return {s.x, Camera::screenSize().y - s.y};
}

struct Quad {
    Vec2 origin, axisU, axisV;
};

// The object's rectangle of `size`, centred on it: top-left corner, then the top and left edges.
Quad quadOf(const Camera& camera, const GameObject& o, Vec2 size) {
    Mat4 m = o.localToWorld();
    float hw = size.x / 2, hh = size.y / 2;
    Vec2 tl = toPicture(camera, m, {-hw, hh, 0});
    // The edges are differences of projected corners, so the object's rotation, scale and
    // mirroring are already in them.
    return {tl, toPicture(camera, m, {hw, hh, 0}) - tl, toPicture(camera, m, {-hw, -hh, 0}) - tl};
}

void appendImage(DrawList& list, const Camera& camera, const UIImage& image, bool ambient) {
    // The stored fill amount counts just when a fill method is set; otherwise the image shows
    // whole.
    float fill = image.fillMethod == FillMethod::None ? 1 : image.getFillAmount();
    if (fill <= 0) return;
    Quad q = quadOf(camera, image.gameObject(), image.size);
    DrawItem item;
    item.kind = image.image.empty() ? DrawItem::Kind::Rect : DrawItem::Kind::Image;
    item.image = image.image;
    item.color = image.color;
    item.origin = q.origin;
    item.axisU = q.axisU;
    item.axisV = q.axisV;
    item.object = image.gameObject().id();
    // A fill of 0.25 ends u at 0.25, the left quarter, or starts v at 0.75, the bottom quarter,
    // since v runs down from the top edge.
    if (image.fillMethod == FillMethod::Horizontal)
        item.u1 = fill;
    else if (image.fillMethod == FillMethod::Vertical)
        item.v0 = 1 - fill;
    item.ambient = ambient;
    list.items.push_back(item);
}

void appendText(DrawList& list, const Camera& camera, const UIText& text, bool ambient) {
    if (text.shownText().empty()) return;
    const GameObject& o = text.gameObject();
    Quad q = quadOf(camera, o, text.size);
    // A turned or mirrored object still gets readable text: the smallest upright box around its
    // four corners replaces the quad.
    Vec2 corners[4] = {q.origin, q.origin + q.axisU, q.origin + q.axisV, q.origin + q.axisU + q.axisV};
    Vec2 lo = corners[0], hi = corners[0];
    for (Vec2 c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    Mat4 m = o.localToWorld();
    DrawItem item;
    item.kind = DrawItem::Kind::Text;
    item.text = text.shownText();
    item.color = text.color;
    item.align = text.align;
    // Measures a step of one font size up the object's own y axis, so parent scales and camera
    // zoom count: size 0.5 at 100 pixels per unit gives 50.
    item.fontPixels = (toPicture(camera, m, {0, text.fontSize, 0}) - toPicture(camera, m, {})).magnitude();
    if (item.fontPixels < 1) return;  // shrunk to nothing (a speech bubble scaled to 0)
    item.origin = lo;
    item.axisU = {hi.x - lo.x, 0};
    item.axisV = {0, hi.y - lo.y};
    // Tested on the local width, as 0 there means the text never wraps.
    item.wrapWidth = text.size.x > 0 ? hi.x - lo.x : 0;
    item.ambient = ambient;
    item.object = o.id();
    list.items.push_back(item);
}

// The object or one above it is decoration (or moved by an endless tween).
bool shownAsDecoration(const GameObject* o) {
    for (; o; o = o->parent())
        if (o->isDecoration()) return true;
    return false;
}

}  // namespace

void appendUi(DrawList& list, const Camera& camera) {
    // Has to come before the loop: the elements' world matrices depend on where their canvas
    // stands and how it is scaled.
    followCamera(camera);
    engine().forEachObject([&](GameObject& o) {
        if (!o.activeInHierarchy()) return;
        Canvas* canvas = o.getInParent<Canvas>();
        // An element without a canvas is not drawn, and a disabled canvas hides the elements that
        // resolve to it.
        if (!canvas || !canvas->enabled()) return;
        const bool ambient = shownAsDecoration(&o);
        for (auto& c : o.components()) {
            if (!c->enabled()) continue;
            if (auto* image = dynamic_cast<UIImage*>(c.get())) appendImage(list, camera, *image, ambient);
            if (auto* text = dynamic_cast<UIText*>(c.get())) appendText(list, camera, *text, ambient);
        }
    });
}

}  // namespace tt
