#pragma once
#include "game/rooms/common/DragFrame.h"

namespace tt {
class Rigidbody;
}

namespace game {

// A lawn mower, one per row: pushed by its rigid body towards the finger but only ever to the right,
// its wheels turning, cutting its row's tufts one per frame; the row's last tuft hands it back to the
// controller. It is never sent back on release: it stays where it stopped.
class LawnMoverDrag : public DragFrame {
public:
    LawnMoverDrag();

    tt::Rigidbody* r = nullptr;
    float Temp = 0;  // the wheels' accumulated turn

    void onPointerDown() override;
    void onPointerDrag() override;
    void onPointerUp() override;

protected:
    void start() override;

private:
    void push();
    void cutGrass();
};

// True when the tuft is the last of its row.
bool endsRow(int tuft);

}  // namespace game
