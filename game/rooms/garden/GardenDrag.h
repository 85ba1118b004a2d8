#pragma once
#include <string>

#include "game/rooms/common/DragFrame.h"
#include "game/rooms/garden/GardenCues.h"

namespace game {

class GardenScene;

// The garden's drag behaviour for the waste and the tools (not the mowers): the shared frame with the
// return point taken when the behaviour starts, plus per item the cues shown while held, the fountain's
// filling, filing and dusting on every frame inside the area, the digger's holes and heaps, the seed
// bag's places and the can's place. A finished task hands the tool to the controller.
class GardenDrag : public DragFrame {
public:
    static constinit inline tt::Names names{"GardenDrag", &garden::cues};
    GardenDrag();

    // Where the digger goes now: hole n's bound while digging, heap n while covering; and its cue.
    static tt::GameObject* holeTarget();
    static tt::GameObject* holeCue();
    // The place the seed bag goes to now.
    static tt::GameObject* bagPlace();

protected:
    void itemPress() override;
    void itemDrag(bool counts) override;
    void itemRelease() override;

private:
    GardenScene* room() const;
    bool is(const tt::ObjectName& item) const { return gameObject().name == item.name(); }
    void shovelDrag();
    void dishCheck();
    void crackFilling();
    void filing();
    void dusting();
    void digCheck();
    void coverCheck();
    void Place_clips(const tt::ObjectName& firstObj, const tt::ObjectName& secObj);
    void canCheck();
};

}  // namespace game
