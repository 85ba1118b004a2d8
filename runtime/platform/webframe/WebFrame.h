#pragma once
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/render/DrawList.h"

namespace tt {

// A DrawList packed for the browser's drawer (browser/drawer.js reads the same layout): one row of
// kFloatsPerItem floats per item, geometry already offset into the window. Strings (picture files,
// texts) are numbered once; a new one is handed to `onNewString` before the first row that names it.
class WebFrame {
public:
    static constexpr int kFloatsPerItem = 19;
    // Kind holds DrawItem::Kind and Align DrawItem::Align, as numbers.
    enum Field {
        Kind, String, FontPixels, OriginX, OriginY, AxisUX, AxisUY, AxisVX, AxisVY,
        U0, V0, U1, V1, Red, Green, Blue, Alpha, Align, WrapWidth
    };
    struct Header {
        float windowW = 0, windowH = 0, viewX = 0, viewY = 0, viewW = 0, viewH = 0;
        Color clear;
    };

    using NewString = std::function<void(int id, const std::string& text)>;
    // `pictureFile` answers the file of an image item's picture ("" for a placeholder).
    using PictureFile = std::function<std::string(const DrawItem&)>;
    WebFrame(NewString onNewString, PictureFile pictureFile);

    // Packs `frame`; a frame without a view rectangle is letterboxed into `windowSize`.
    void pack(const DrawList& frame, Vec2 windowSize);
    const Header& header() const { return header_; }
    const std::vector<float>& rows() const { return rows_; }
    int itemCount() const { return int(rows_.size() / kFloatsPerItem); }

private:
    int stringId(const std::string& text);
    int pictureId(const DrawItem& item);

    NewString onNewString_;
    PictureFile pictureFile_;
    std::unordered_map<std::string, int> strings_;
    Header header_;
    std::vector<float> rows_;
};

}  // namespace tt
