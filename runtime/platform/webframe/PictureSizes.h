#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "runtime/render/DrawList.h"

namespace tt {

// Which size of each picture the page is asked to draw: the smallest that is sharp at the size the
// item is shown, unless a size the page already holds is not much too small. The page then fetches
// and decodes only the sizes this screen shows.
class PictureSizes {
public:
    // The file for the item's picture ("" for a placeholder); remembered as held by the page.
    std::string fileFor(const DrawItem& item);

    // Every listed picture's file at `pixelsPerUnit` (the smallest size with as many, else the largest).
    static std::vector<std::string> allAt(float pixelsPerUnit);

private:
    using Key = std::pair<std::string, int>;  // picture id, pixels per unit
    Key sizeShown(const DrawItem& item) const;

    std::map<Key, std::string> held_;
};

}  // namespace tt
