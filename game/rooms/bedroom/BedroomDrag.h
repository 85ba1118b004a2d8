#pragma once
#include <string>

#include "game/rooms/common/DragFrame.h"
#include "runtime/core/Names.h"

namespace game {

class BedroomScene;

// The bedroom's drag behaviour: the shared frame plus, per item, the target cues, the dustbin's lid,
// the rubbing, dusting, spreading and painting paced by the movement gate, and the checks that place
// an item on its slot or hand a tool that reached its goal to the controller.
class BedroomDrag : public DragFrame {
public:
    static constinit inline tt::Names names{"BedroomDrag"};
    BedroomDrag();

protected:
    void itemPress() override;
    void itemDrag(bool counts) override;
    void itemRelease() override;

private:
    BedroomScene* room() const;
    bool isName(const tt::ObjectName& name) const { return gameObject().name == name.name(); }
    bool shovelIsEmpty() const;
    void pickUp(tt::GameObject& tool);
    void stainRubbing(bool counts);
    void webDusting(bool counts);
    void dishCheck();
    void cementSpreading(bool counts);
    void painting(bool counts);
    void hammerCheck();
    void Place_Bedroom_Items(const std::string& firstObj, const std::string& secObj);
    void fix_chair(const std::string& firstObj, const std::string& secObj);

    tt::Vec3 restAngles_;  // a picked-up tool's rotation where it lay
};

}  // namespace game
