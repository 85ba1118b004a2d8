#pragma once
#include "game/rooms/common/DragFrame.h"
#include "game/rooms/common/RoomController.h"

namespace game {

// The laundry's drag behaviour: the shared frame with the laundry's variations.
class LaundrySDrag : public DragFrame {
public:
    static constinit inline tt::Names names{"LaundrySDrag"};
    LaundrySDrag();
};

// The laundry's controller, on the scene object "LaundryScene".
class LaundryScene : public RoomController {
public:
    static constinit inline tt::Names names{"LaundryScene", &RoomController::names, &LaundrySDrag::names};
    LaundryScene();
    static void registerType(tt::ComponentRegistry& registry);

protected:
    void resetRoom() override;
    void firstLink() override;
    void roomCloseExtras() override;
};

}  // namespace game
