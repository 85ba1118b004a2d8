#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "runtime/render/DrawList.h"

namespace tt {

// Which size of each picture the page is asked to draw: the smallest that is sharp at the size the
// item is shown, unless a size the page already holds is not much too small. The page then fetches
// and decodes only the sizes this screen shows, and lets go of what a new scene does not show.
class PictureSizes {
public:
    // The file for the item's picture ("" for a placeholder); remembered as held by the page.
    std::string fileFor(const DrawItem& item);
    // Ends a frame of `scene`: the files the page may let go. After the first frame of a scene only
    // what it showed stays; at any frame a picture shown in one size lets its other sizes go.
    std::vector<std::string> endFrame(const std::string& scene);

    // Every listed picture's file at `pixelsPerUnit` (the smallest size with as many, else the largest);
    // the art around pictures, shown only beside the frame, when the screen shows `beside` it.
    static std::vector<std::string> allAt(float pixelsPerUnit, bool beside);

private:
    using Key = std::pair<std::string, int>;  // picture id, pixels per unit
    Key sizeShown(const DrawItem& item) const;

    struct Held {
        std::string file;
        int lastUsed = 0;
    };
    std::map<Key, Held> held_;
    int frame_ = 0;
    std::string scene_;
};

}  // namespace tt
