#pragma once
#include "game/rooms/common/DragFrame.h"
#include "game/rooms/common/RoomController.h"

namespace game {

// The garden's drag behaviour: the shared frame with the garden's variations.
class GardenDrag : public DragFrame {
public:
    static constinit inline tt::Names names{"GardenDrag"};
    GardenDrag();
};

// The garden's controller, on the scene object "GardenScene".
class GardenScene : public RoomController {
public:
    static constinit inline tt::Names names{"GardenScene", &RoomController::names, &GardenDrag::names};
    GardenScene();
    static void registerType(tt::ComponentRegistry& registry);

protected:
    void resetRoom() override;
    void firstLink() override;
    void roomCloseExtras() override;
};

}  // namespace game
