#pragma once
#include "game/rooms/common/DragFrame.h"

namespace game {

// A lawn mower, one per row: the shared frame pushes it by its rigid body towards the finger, only
// ever to the right, turning its wheels; it cuts its row's tufts one per frame, and the row's last
// tuft hands it back to the controller. It is never sent back on release: it stays where it stopped.
class LawnMoverDrag : public DragFrame {
public:
    static constinit inline tt::Names names{"LawnMoverDrag"};
    LawnMoverDrag();

protected:
    void update() override;
    void itemDrag(bool counts) override;

private:
    void cutGrass();
};

// True when the tuft is the last of its row.
bool endsRow(int tuft);

}  // namespace game
