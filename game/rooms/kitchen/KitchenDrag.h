#pragma once
#include <string>

#include "game/rooms/common/DragFrame.h"

namespace game {

class KitchenScene;

// The kitchen's drag behaviour: the shared frame plus, per item, the target arrows, the dustbin's lid,
// the rubbing, scrubbing, mopping, beating and stirring paced by the movement gate, and the hit tests
// that hand a tool that reached its goal to the controller.
class KitchenDrag : public DragFrame {
public:
    KitchenDrag();
    static constinit inline tt::Names names{"KitchenDrag"};

protected:
    void itemPress() override;
    void itemDrag(bool counts) override;
    void itemRelease() override;
    void follow() override;

private:
    KitchenScene* room() const;
    bool isName(const tt::ObjectName& name) const { return gameObject().name == name.name(); }
    bool isRinsedDish() const;
    // Each returns true when the item was handled (whatever the outcome).
    bool sprayBottleDrag();
    bool spunchDrag(bool counts);
    bool soapBottleDrag();
    bool spongeDrag(bool counts);
    bool mobDrag(bool counts);
    bool cookingDrag(bool counts);
    void Place_items(const tt::ObjectName& firstObj, const tt::ObjectName& secObj);
};

}  // namespace game
