#include "runtime/platform/webframe/WebFrame.h"

#include "runtime/platform/Letterbox.h"
#include "runtime/render/Surroundings.h"

namespace tt {

WebFrame::WebFrame(NewString onNewString, PictureFile pictureFile)
    : onNewString_(std::move(onNewString)), pictureFile_(std::move(pictureFile)) {}

int WebFrame::stringId(const std::string& text) {
    // The size is read before the insert, so ids run 0, 1, 2 in order of first use.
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
    header_ = {windowSize.x, windowSize.y, view.x, view.y, view.w, view.h, frame.clear, int(frame.surroundings.size())};

    // The surroundings stretch the backdrop's edges: they show it from the file the frame does,
    // rather than ask for its largest size. The art around a picture comes in one file, the size its
    // least magnified piece asks for; the page fetches it when a row first names it.
    std::vector<int> strings(frame.items.size(), 0);
    std::unordered_map<std::string, int> shown;
    for (size_t i = 0; i < frame.items.size(); ++i) {
        const DrawItem& item = frame.items[i];
        if (item.kind == DrawItem::Kind::Image) shown.try_emplace(item.image, strings[i] = pictureId(item));
        if (item.kind == DrawItem::Kind::Text) strings[i] = stringId(item.text);
    }
    for (const auto& [id, item] : sizingItems(frame.surroundings))
        if (!shown.count(id)) shown.emplace(id, pictureId(*item));
    rows_.clear();
    rows_.reserve((frame.surroundings.size() + frame.items.size()) * kFloatsPerItem);
    for (const DrawItem& item : frame.surroundings)
        addRow(item, item.kind == DrawItem::Kind::Image ? shown.at(item.image) : 0, {view.x, view.y});
    for (size_t i = 0; i < frame.items.size(); ++i) addRow(frame.items[i], strings[i], {view.x, view.y});
}

void WebFrame::addRow(const DrawItem& item, int string, Vec2 offset) {
    const Vec2 origin = item.origin + offset;
    rows_.insert(rows_.end(), {float(int(item.kind)), float(string), item.fontPixels, origin.x, origin.y, item.axisU.x,
                               item.axisU.y, item.axisV.x, item.axisV.y, item.u0, item.v0, item.u1, item.v1,
                               item.color.r, item.color.g, item.color.b, item.color.a, float(int(item.align)),
                               item.wrapWidth});
}

}  // namespace tt
