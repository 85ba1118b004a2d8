#pragma once
#include "game/rooms/common/DragFrame.h"
#include "game/rooms/common/RoomController.h"

namespace game {

// The bedroom's drag behaviour: the shared frame with the bedroom's variations.
class BedroomDrag : public DragFrame {
public:
    static constinit inline tt::Names names{"BedroomDrag"};
    BedroomDrag();
};

// The bedroom's controller, on the scene object "BedroomScene".
class BedroomScene : public RoomController {
public:
    static constinit inline tt::Names names{"BedroomScene", &RoomController::names, &BedroomDrag::names};
    BedroomScene();
    static void registerType(tt::ComponentRegistry& registry);

protected:
    void resetRoom() override;
    void firstLink() override;
    void roomCloseExtras() override;
};

}  // namespace game
