#pragma once
#include "game/rooms/common/DragFrame.h"
#include "game/rooms/common/RoomController.h"

namespace game {

// The kitchen's controller, on the scene object "KitchenScene".
class KitchenScene : public RoomController {
public:
    KitchenScene();
    static void registerType(tt::ComponentRegistry& registry);

protected:
    void resetRoom() override;
    void firstLink() override;
};

// The kitchen's drag behaviour: the shared frame with the kitchen's variations.
class KitchenDrag : public DragFrame {
public:
    KitchenDrag();
};

}  // namespace game
