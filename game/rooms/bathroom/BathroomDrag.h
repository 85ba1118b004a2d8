#pragma once
#include "game/rooms/common/DragFrame.h"
#include "runtime/core/Names.h"

namespace game {

class BathroomScene;

// The bathroom's drag behaviour: the shared frame plus, per item, the target cues, the shelf and tap
// placing checks, and the stain, crack and dirt work paced by the movement gate, which hands a finished
// target to the controller. Where each item goes, and how near counts, is the scene's (Tool, TargetArea).
class BathroomDrag : public DragFrame {
public:
    static constinit inline tt::Names names{"BathroomDrag"};
    BathroomDrag();

protected:
    void itemPress() override;
    void itemDrag(bool counts) override;
    void itemRelease() override;

private:
    BathroomScene* room() const;
    bool isName(const tt::ObjectName& name) const { return gameObject().name == name.name(); }
    void rubStain(tt::GameObject* stain);
    void fillCrack();
    void rubDirt(tt::GameObject* spot);
    void Place_items(const tt::ObjectName& firstObj, const tt::ObjectName& secObj);
    void Fix_Tap_Parts(const tt::ObjectName& firstObj, const tt::ObjectName& secObj);
};

}  // namespace game
