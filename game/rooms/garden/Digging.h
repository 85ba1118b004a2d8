#pragma once
#include "game/rooms/garden/GardenCues.h"
#include "runtime/core/Component.h"

namespace game {

class GardenScene;

// On the digger: its animations call these at their event points. A digging stroke deepens the
// current hole and heaps the mud beside it; a filling stroke takes mud from the heap onto the seeds.
// After four strokes the hole is dug (or covered) and the controller moves on.
class Digging : public tt::Behaviour {
public:
    static constinit inline tt::Names names{"Digging", &garden::cues};
    float digScale = 0.25f;
    GardenScene* GetVariables = nullptr;

    void DignPlace();
    void MudPlace();
    void GroundMudRemoving();
    void MudingOnSeeds();

protected:
    void awake() override;
    void start() override;

private:
    void strokesDone(const tt::GameObject* finished);
};

}  // namespace game
