#include "game/rooms/garden/LawnMoverDrag.h"

#include <array>

#include "game/rooms/common/RoomHelpers.h"
#include "game/rooms/garden/GardenCues.h"
#include "game/rooms/garden/GardenScene.h"
#include "game/shell/GameManager.h"
#include "runtime/audio/SoundNames.h"
#include "runtime/physics/Rigidbody.h"

namespace game {

using namespace tt;
using namespace garden;

namespace {
const ObjectSeries zones{LawnMoverDrag::names, "anchor", 1, 6};
const ObjectSeries tufts{LawnMoverDrag::names, "grass", 1, 24};
const Sound lawnmower{LawnMoverDrag::names, "lawnmower"};
constexpr std::array kRowEnds{3, 6, 9, 12, 16, 24};
}  // namespace

bool endsRow(int tuft) {
    for (int end : kRowEnds)
        if (tuft == end) return true;
    return false;
}

LawnMoverDrag::LawnMoverDrag()
    : DragFrame({.controllerName = "GardenScene",
                 .pressVoices = 0,
                 .pressSound = "lawnmower",
                 .returnPoint = ReturnPoint::None,
                 .following = Following::RigidBodyRightward,
                 .movementGate = false,
                 .restoreSortOrder = false}) {}

// A mower nobody holds stands still, also when it was let go with the settings panel open (the frame
// then skips the release): with its last push kept it would roll on by itself, out of view and past
// tufts it can never come back for.
void LawnMoverDrag::update() {
    if (held()) return;
    if (r && r->velocity.sqrMagnitude() > 0) r->velocity = {0, 0, 0};
    if (lawnmower.isPlaying()) lawnmower.stop();
}

// The row holds the mower on its line, so a finger that wanders up or down cannot steer it past a tuft.
void LawnMoverDrag::itemDrag(bool) {
    if (r) r->velocity.y = 0;
    cutGrass();
}

// One tuft a frame, and only the current row's next one, when it lies in the row's cutting zone.
void LawnMoverDrag::cutGrass() {
    GameManager& gm = GameManager::Instance();
    GameObject* zone = zones(gm.MoverCount).find();
    GameObject* tuft = tufts(gm.GrassCount).find();
    if (!tuft || !spriteContains(zone, tuft->position())) return;
    GameObject& mower = gameObject();
    playEffect(mower.child(3));
    if (endsRow(gm.GrassCount)) {
        GardenScene* controller = controllerOf<GardenScene>(*this);
        retire(mower);
        setAlpha(tuft, 0);
        if (r) r->isKinematic = true;
        if (controller) controller->nextTrimmerPos();
        lawnmower.stop();
    }
    setAlpha(tuft, 0);
    gm.GrassCount += 1;
}

}  // namespace game
