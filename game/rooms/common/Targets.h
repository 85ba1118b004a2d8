#pragma once
#include <optional>
#include <string>

#include "runtime/core/Component.h"
#include "runtime/core/Math.h"

// Where tools go, as the scene draws it: room code says which tool goes to which target, the scene
// file says where the target is and how big, so a drop is taken where it looks right to a child.
namespace game {

// A draggable tool or item and what it works on.
class Tool : public tt::Component {
public:
    tt::GameObject* target = nullptr;  // where it goes; a room may move it on (the next stain)
    tt::GameObject* end = nullptr;     // its working end (nozzle, blade tip, mop head); none: the tool itself
    std::string gesture = "drag";      // what the hint hand shows: "drag", "rub", "tap" or "turn"
    float seeThrough = 1;              // its alpha while held over its target, so the work shows through
    tt::GameObject* arrow = nullptr;   // the room's own arrow for this tool, if it has one
};

// A target whose place is not just its picture (a zone, a shelf, the drum's opening): a rectangle in
// the object's local units, scaled and moved with it.
class TargetArea : public tt::Component {
public:
    tt::Vec2 size{1, 1};
    tt::Vec2 center;
};

// The target's area in the world: its TargetArea, else its picture's bounds; none without either.
std::optional<tt::Bounds> areaOf(const tt::GameObject& target);
// The middle of the object's picture (its position when it has none).
tt::Vec3 pictureCentre(const tt::GameObject& object);
// A tool with a working end reaches the target when that end lies over the target's area (edges
// included); one without, when its position does or its picture overlaps the area by at least half of
// the smaller of the two.
bool reaches(const tt::GameObject& tool, const tt::GameObject& target);
// The same against the target its Tool names; false without one.
bool reachesTarget(const tt::GameObject& tool);
tt::GameObject* targetOf(const tt::GameObject& tool);
// Moves the tool on to its next target (the next stain), so its cues point there too.
void aimAt(tt::GameObject& tool, tt::GameObject* target);

}  // namespace game
