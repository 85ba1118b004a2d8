#include "runtime/platform/webframe/WebFrame.h"

#include "runtime/platform/Letterbox.h"

namespace tt {

WebFrame::WebFrame(NewString onNewString, PictureFile pictureFile)
    : onNewString_(std::move(onNewString)), pictureFile_(std::move(pictureFile)) {}

int WebFrame::stringId(const std::string& text) {
    auto [it, fresh] = strings_.try_emplace(text, int(strings_.size()));
    if (fresh) onNewString_(it->second, text);
    return it->second;
}

// The drawer needs the file, which depends on the size shown; the soft dot keeps its own name.
int WebFrame::pictureId(const DrawItem& item) {
    return stringId(item.image == kSoftDotImage ? item.image : pictureFile_(item));
}

void WebFrame::pack(const DrawList& frame, Vec2 windowSize) {
    ViewRect view{frame.viewX, frame.viewY, frame.viewW, frame.viewH};
    if (view.w <= 0 || view.h <= 0) view = letterbox(windowSize, kPictureAspect);
    header_ = {windowSize.x, windowSize.y, view.x, view.y, view.w, view.h, frame.clear};

    rows_.clear();
    rows_.reserve(frame.items.size() * kFloatsPerItem);
    for (const DrawItem& item : frame.items) {
        int string = 0;
        if (item.kind == DrawItem::Kind::Image) string = pictureId(item);
        if (item.kind == DrawItem::Kind::Text) string = stringId(item.text);
        const Vec2 origin = item.origin + Vec2{view.x, view.y};
        rows_.insert(rows_.end(), {float(int(item.kind)), float(string), item.fontPixels, origin.x, origin.y,
                                   item.axisU.x, item.axisU.y, item.axisV.x, item.axisV.y, item.u0, item.v0,
                                   item.u1, item.v1, item.color.r, item.color.g, item.color.b, item.color.a,
                                   float(int(item.align)), item.wrapWidth});
    }
}

}  // namespace tt
