#pragma once
#include "game/rooms/common/DragFrame.h"
#include "game/rooms/common/RoomController.h"

namespace game {

// The bathroom's drag behaviour: the shared frame with the bathroom's variations.
class BathroomDrag : public DragFrame {
public:
    static constinit inline tt::Names names{"BathroomDrag"};
    BathroomDrag();
};

// The bathroom's controller, on the scene object "BathroomScene".
class BathroomScene : public RoomController {
public:
    static constinit inline tt::Names names{"BathroomScene", &RoomController::names, &BathroomDrag::names};
    BathroomScene();
    static void registerType(tt::ComponentRegistry& registry);

protected:
    void resetRoom() override;
    void firstLink() override;
    void roomCloseExtras() override;
};

}  // namespace game
