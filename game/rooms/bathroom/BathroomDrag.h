#pragma once
#include <string>

#include "game/rooms/common/DragFrame.h"

namespace game {

class BathroomScene;

// The bathroom's drag behaviour: the shared frame plus, per item, the target cues, the shelf and tap
// placing checks, and the stain, crack and dirt work paced by the movement gate, which hands a finished
// target to the controller.
class BathroomDrag : public DragFrame {
public:
    BathroomDrag();

protected:
    void itemPress() override;
    void itemDrag(bool counts) override;
    void itemRelease() override;

private:
    BathroomScene* room() const;
    bool isName(const char* name) const { return gameObject().name == name; }
    bool hasTag(const char* tag) const { return gameObject().tag == tag; }
    bool inArea(float left, float right, float bottom, float top) const;
    void rubStain();
    void fillCrack();
    void rubDirt();
    void Place_items(const std::string& firstObj, const std::string& secObj);
    void Fix_Tap_Parts(const std::string& firstObj, const std::string& secObj);
};

}  // namespace game
