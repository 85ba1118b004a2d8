#pragma once
#include <string>
#include <vector>

#include "game/rooms/common/RoomController.h"
#include "game/rooms/kitchen/KitchenDrag.h"

namespace tt {
class Camera;
}

namespace game {

// The kitchen's controller, on the scene object "KitchenScene": waste, fridge, dishes, floor, fresh
// food and doors, then cutting and cooking. Each task is a chain of tweens; four polls watch the holders
// and the door count on every frame and fire once each.
class KitchenScene : public RoomController {
public:
    KitchenScene();
    // It adds the kitchen's drag behaviour to its tools, so the scene is checked for that one's names too.
    static constinit inline tt::Names names{"KitchenScene", &RoomController::names, &KitchenDrag::names};
    static void registerType(tt::ComponentRegistry& registry);

    std::vector<tt::GameObject*> waste;          // 0..10 around the fridge, 11..20 on the floor
    std::vector<tt::GameObject*> FridgeSpotPos;  // "spotpos" 1..5, in spraying order
    std::vector<tt::GameObject*> soapBottlePos;  // the four places the soap drops on
    std::vector<tt::GameObject*> ings;           // the three vegetables to cut
    std::vector<tt::GameObject*> fridgeItems;    // the fresh food
    tt::GameObject* sink = nullptr;
    tt::GameObject* eggOnBowl = nullptr;
    tt::GameObject* bowlCheck = nullptr;
    tt::Camera* myCamera = nullptr;

    static int dishUnderTapCount;  // the dish being rinsed, 0..5
    static int fridgeDoorsCount;   // doors closed so far, 0..2

    // Called by the kitchen's drag behaviour when a tool reaches its goal.
    void showSpraySplash(tt::GameObject& sprayBottle);
    void removeFridgeStains(tt::GameObject& spunch);
    void putSoap(tt::GameObject& bottle);
    void soapinLayer(tt::GameObject& sponge);
    void floorCleaned(tt::GameObject& mob);
    void slicing(tt::GameObject& knife);
    void pourOil();
    void dropIngs(tt::GameObject& plate);
    void brokeEgg(tt::GameObject& egg);
    void mixingDone(tt::GameObject& beater);
    void bowlPour(tt::GameObject& bowl);
    void OmpleteReady(tt::GameObject& spoon);

    // Called by the controller itself, the scene transition and the egg's clip.
    void dishWashSoap();
    void reposBottle();
    void moveDishesToPlace();
    void showMob();
    void eggDrop();

protected:
    void awake() override;
    void update() override;
    void resetRoom() override;
    void firstLink() override;

private:
    void findHolders();
    void wasteDraggable();
    void pollDustbin();
    void pollCutVegetables();
    void pollFreshItems();
    void pollDoors();
    void sprayNextSpot(tt::GameObject& bottle);
    void soapBottleToPlace(tt::GameObject& bottle);
    void enableDish(int number);
    void ClickTap();
    void clickFridgeDoor(int num);
    void clickPan();
    void setSceneSwitchPlaying(bool on);

    tt::Routine drops(tt::GameObject* bottle);
    tt::Routine spreadSlices(tt::GameObject* knife);
    void afterSliceLaid(tt::GameObject* knife);
    void nextVegetable(tt::GameObject* knife);
    void knifeReady(tt::GameObject& knife);
    tt::Routine oilIntoThePan();
    tt::Routine serveTheOmelette();
    void CamZoomIn();
    void CamZoomOut();

    bool DustbinCheck = false;
    int splashCount = 1;
    static int soapBottleMove;
    int slices = 0;
    int ingCount = 0;
    int knifeCheck = 1;
    bool CuttingBoardIngs = false;
    bool freshFridgeItems = false;
    bool fridgeDoorsCheck = false;
    tt::GameObject* dustbinHolder_ = nullptr;
    tt::GameObject* allItemsHolder_ = nullptr;
    tt::GameObject* allIngsHolder_ = nullptr;
};

}  // namespace game
