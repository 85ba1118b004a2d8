/*
 * Finds where a finger can press a named object, and filters out points that are off the screen.
 */
#include "runtime/automation/GameProbe.h"

#include "runtime/core/Engine.h"
#include "runtime/input/PointerRouter.h"
#include "runtime/render/Camera.h"

namespace tt {

std::optional<Vec2> pressPointOfNamed(const std::string& name) {
    std::optional<Vec2> at;
    engine().forEachObject([&](GameObject& o) {
        // An object whose press point is off screen leaves at empty, so the search goes on to the
        // next namesake.
        if (!at && o.name == name && !o.destroyPending() && PointerRouter::pressable(o)) at = onScreen(PointerRouter::pressPoint(o));
    });
    return at;
}

std::optional<Vec2> onScreen(std::optional<Vec2> p) {
    Vec2 size = Camera::screenSize();
    if (p && p->x >= 0 && p->y >= 0 && p->x < size.x && p->y < size.y) return p;
    return std::nullopt;
}

}  // namespace tt
