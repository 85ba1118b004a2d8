#pragma once
#include <string>
#include <vector>

#include "game/rooms/bedroom/BedroomDrag.h"
#include "game/rooms/common/RoomController.h"

namespace game {

// The bedroom's controller, on the scene object "BedroomScene": waste, stains, webs, tidying, the wall
// crack and its paint, the chair, then a new floor and wall. Each task is a chain of tweens; three polls
// watch the dustbin, the tidied items and the two choices on every frame and fire once each.
class BedroomScene : public RoomController {
public:
    // It adds the bedroom's drag behaviour to its tools, so the scene is checked for that one's names too.
    static constinit inline tt::Names names{"BedroomScene", &RoomController::names, &BedroomDrag::names};
    BedroomScene();
    static void registerType(tt::ComponentRegistry& registry);

    std::vector<tt::GameObject*> wasteObjs;
    std::vector<tt::GameObject*> bedRoomItems;  // "item2" stays out: it waits for "item1"
    bool ShovelCheck = true;                    // the shovel is still empty
    bool wallBtnCheck = false;
    bool floorBtnCheck = false;
    bool bothBtnCheck = false;
    tt::GameObject* damagedChair = nullptr;
    tt::GameObject* repairedChair = nullptr;
    std::vector<std::string> wallSprites;  // picture ids; choice n shows element n - 1
    std::vector<std::string> floorSprites;

    // Called by the bedroom's drag behaviour when a tool reaches its goal.
    void removeStains(tt::GameObject& spunch);
    void removeWeb(tt::GameObject& duster);
    void FillCementOnShovel(tt::GameObject& shovel);
    void CementDishOut();
    void paintRollerOut(tt::GameObject& roller);
    void showHammer();
    void fixLeg(tt::GameObject& hammer);
    // Called by the shovel relay and the hammer's relay at their animations' event points.
    void ReposShovel() override;
    void hammeringDone();

protected:
    void awake() override;
    void update() override;
    void resetRoom() override;
    void firstLink() override;
    void roomCloseExtras() override;

private:
    void pollDustbin();
    void pollBedroomItems();
    void pollChoices();
    void clickChair();
    void brokenChair();
    void floorWallBtns(int num);
    void clickWalls(int num);
    void clickFloors(int num);
    tt::Routine dustbinRises(tt::GameObject* bin);
    tt::Routine spongeComes(tt::GameObject* bin);
    tt::Routine dusterComes(tt::GameObject* spunch);
    tt::Routine itemsWake(tt::GameObject* duster);
    tt::Routine shovelComes(tt::GameObject* bin);
    tt::Routine scoop(tt::GameObject* shovel);
    tt::Routine shovelFull(tt::GameObject* shovel);
    tt::Routine rollerComes();
    tt::Routine chairWaits(tt::GameObject* roller);
    tt::Routine closeUpOpens(tt::GameObject* popup);
    tt::Routine newLegComes(tt::GameObject* oldLeg);
    tt::Routine hammerComes(tt::GameObject* hammer);
    tt::Routine chairMended(tt::GameObject* hammer);

    bool DustbinCheck = false;
    bool BedRoomItemsCheck = false;
};

// The hammer's relay: its hammering animation calls hammerStops at the event point.
class hammerHit : public tt::Behaviour {
public:
    static constinit inline tt::Names names{"hammerHit"};
    BedroomScene* stopAnim = nullptr;
    void hammerStops();

protected:
    void awake() override;
    void start() override;
};

}  // namespace game
