#pragma once
#include <string>

#include "game/rooms/common/DragFrame.h"
#include "game/rooms/common/Feedback.h"

namespace game {

class LaundryScene;

// The laundry's drag behaviour: the shared frame (no press voice, sorting order 50 while held) plus,
// per item, the target arrows and slot hints, the drop checks of the door, the powder and the
// needle, and the placing of stands, clothes and clips on their slots. Each item's target and the
// target's area are in the scene (Tool, TargetArea).
class LaundrySDrag : public DragFrame {
public:
    static constinit inline tt::Names names{"LaundrySDrag", &DragFrame::names, &feedback::names};
    LaundrySDrag();

    // Where a stand, cloth or clip goes: the object named after it with "_a" appended.
    static tt::ObjectName slotOf(const tt::GameObject& item);

protected:
    void itemPress() override;
    void itemDrag(bool counts) override;
    void itemRelease() override;

private:
    LaundryScene* GetVariables() const;
    // Each returns true when the item was dropped on its goal (and retired).
    bool doorCheck();
    bool powderCheck();
    bool needleCheck();
    bool Place_items(const std::string& firstObj, const std::string& secObj);
    bool Place_cloths(const std::string& firstObj, const std::string& secObj);
    bool Place_clips(const std::string& firstObj, const std::string& secObj);
};

}  // namespace game
