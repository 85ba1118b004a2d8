#pragma once
#include <vector>

#include "game/rooms/common/RoomController.h"
#include "game/rooms/garden/GardenCues.h"
#include "game/rooms/garden/GardenDrag.h"

namespace game {

// The garden's controller, on the scene object "GardenScene": waste, the fountain (cement, file,
// duster), six rows of lawn, five holes, sowing, covering and watering, then the next button. Each
// task is a chain of tweens; the dustbin poll watches its child count on every frame and fires once.
class GardenScene : public RoomController {
public:
    // It adds the garden's drag behaviour to its tools, so the scene is checked for that one's names too.
    static constinit inline tt::Names names{"GardenScene", &RoomController::names, &GardenDrag::names, &garden::cues};
    GardenScene();
    static void registerType(tt::ComponentRegistry& registry);

    std::vector<tt::GameObject*> indicators;      // the cue rings that spin for the whole visit
    std::vector<tt::GameObject*> waste;
    std::vector<tt::GameObject*> grassTrimmers;   // the mowers of rows 2 to 6
    std::vector<tt::GameObject*> digObjs;         // the holes
    std::vector<tt::GameObject*> mudObjs;         // the heaps beside them
    std::vector<tt::GameObject*> MuddingOnSeeds;  // the covers on the seeds
    std::vector<tt::GameObject*> Plants;

    bool ShovelCheck = true;  // the shovel is still empty
    bool dragOnBag = true;    // a seed landing may still advance the sowing

    // Called by the garden's drag behaviours, the mowers, the digger and the shovel relay.
    void FillCementOnShovel(tt::GameObject& shovel);
    void ReposShovel() override;
    void CementDishOut();
    void FIlerOut();
    void DusterOut();
    void nextTrimmerPos();
    void RePosDigger();
    void nextSeedPalce();
    void nextHoleFill();
    void RePosWaterCan(tt::GameObject& can);

protected:
    void awake() override;
    void update() override;
    void resetRoom() override;
    void firstLink() override;
    void roomCloseExtras() override;

private:
    void pollDustbin();
    tt::Routine fountainToolsCome(tt::GameObject* bin);
    tt::Routine fileComes();
    tt::Routine dusterComes();
    tt::Routine firstMowerComes();
    tt::Routine nextRow();
    tt::Routine seedBagComes(tt::GameObject* spade);
    tt::Routine canComes(tt::GameObject* spade);
    void TapWaterCan();
    tt::Routine water(tt::GameObject* can, tt::GameObject* plant);

    bool DustbinCheck = false;
    int PlantGrowthCounter = 1;
};

}  // namespace game
