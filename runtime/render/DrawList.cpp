/*
 * Compares two frames while skipping ambient items, so a change in decoration alone counts as no
 * difference.
 */
#include "runtime/render/DrawList.h"

#include <algorithm>

namespace tt {

bool sameApartFromAmbient(const DrawList& a, const DrawList& b) {
    if (a.windowSize != b.windowSize || a.viewX != b.viewX || a.viewY != b.viewY || a.viewW != b.viewW ||
        a.viewH != b.viewH || a.clear != b.clear || a.scene != b.scene || a.surroundings != b.surroundings)
        return false;
    auto ai = a.items.begin(), bi = b.items.begin();
    const auto settled = [](const DrawItem& item) { return !item.ambient; };
    while (true) {
        ai = std::find_if(ai, a.items.end(), settled);
        bi = std::find_if(bi, b.items.end(), settled);
        // Both lists have to run out together: a settled item left over in one means the frames
        // differ.
        if (ai == a.items.end() || bi == b.items.end()) return ai == a.items.end() && bi == b.items.end();
        if (!(*ai++ == *bi++)) return false;
    }
}

}  // namespace tt
