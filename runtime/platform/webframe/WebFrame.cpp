#include "runtime/platform/webframe/WebFrame.h"

#include "runtime/platform/Letterbox.h"

namespace tt {

WebFrame::WebFrame(NewString onNewString, std::function<std::string(const std::string&)> pictureFile)
    : onNewString_(std::move(onNewString)), pictureFile_(std::move(pictureFile)) {}

int WebFrame::stringId(const std::string& text) {
    auto [it, fresh] = strings_.try_emplace(text, int(strings_.size()));
    if (fresh) onNewString_(it->second, text);
    return it->second;
}

// Picture ids are looked up once: the drawer needs the file, and the soft dot keeps its own name.
int WebFrame::pictureId(const std::string& image) {
    auto it = pictures_.find(image);
    if (it != pictures_.end()) return it->second;
    const int id = stringId(image == kSoftDotImage ? image : pictureFile_(image));
    pictures_.emplace(image, id);
    return id;
}

void WebFrame::pack(const DrawList& frame, Vec2 windowSize) {
    ViewRect view{frame.viewX, frame.viewY, frame.viewW, frame.viewH};
    if (view.w <= 0 || view.h <= 0) view = letterbox(windowSize, kPictureAspect);
    header_ = {windowSize.x, windowSize.y, view.x, view.y, view.w, view.h, frame.clear, int(frame.surroundings.size())};

    rows_.clear();
    rows_.reserve((frame.surroundings.size() + frame.items.size()) * kFloatsPerItem);
    for (const DrawItem& item : frame.surroundings) addRow(item, {view.x, view.y});
    for (const DrawItem& item : frame.items) addRow(item, {view.x, view.y});
}

void WebFrame::addRow(const DrawItem& item, Vec2 offset) {
    int string = 0;
    if (item.kind == DrawItem::Kind::Image) string = pictureId(item.image);
    if (item.kind == DrawItem::Kind::Text) string = stringId(item.text);
    const Vec2 origin = item.origin + offset;
    rows_.insert(rows_.end(), {float(int(item.kind)), float(string), item.fontPixels, origin.x, origin.y, item.axisU.x,
                               item.axisU.y, item.axisV.x, item.axisV.y, item.u0, item.v0, item.u1, item.v1,
                               item.color.r, item.color.g, item.color.b, item.color.a, float(int(item.align)),
                               item.wrapWidth});
}

}  // namespace tt
