#pragma once
#include <vector>

#include "game/rooms/bathroom/BathroomDrag.h"
#include "game/rooms/common/RoomController.h"
#include "runtime/tween/Tween.h"

namespace tt {
class Animator;
class Camera;
}  // namespace tt

namespace game {

// The bathroom's controller, on the scene object "BathroomScene": shelf, toilet, germs, stains, crack,
// tap, find-the-difference, mop and dusting. Each task ends in a chain of tweens; four polls watch the
// holders on every frame and fire once each.
class BathroomScene : public RoomController {
public:
    static constinit inline tt::Names names{"BathroomScene", &RoomController::names, &BathroomDrag::names};
    BathroomScene();
    static void registerType(tt::ComponentRegistry& registry);

    std::vector<tt::GameObject*> floorItems;    // the six shelf items
    std::vector<tt::GameObject*> SinkTapParts;  // the three tap parts
    tt::Camera* myCamera = nullptr;
    tt::Animator* FadeInAnimation = nullptr;
    tt::GameObject* crackedTap = nullptr;
    tt::GameObject* repairedTap = nullptr;

    // Called by the fade's and the mop's clips and by the drag behaviour when a tool reaches its goal.
    void toiletPopup();
    void removeStains(tt::GameObject& duster);
    void crackFilled(tt::GameObject& glueGun);
    void dragMob();
    void removeDirt(tt::GameObject& mop);
    void showDusterRemover(tt::GameObject& handDuster);

protected:
    void awake() override;
    void update() override;
    void resetRoom() override;
    void firstLink() override;
    void roomCloseExtras() override;

private:
    void pollShelf();
    void pollGerms();
    void sendLeftoverGermsAway();
    void pollTapParts();
    void pollHiddenObjects();
    void clickToilet();
    void tapHiddenObjs(int num);
    // The chains between the tasks, each link starting when the one before has ended.
    tt::Routine toTheToilet();
    tt::Routine bringTheCleaner();
    tt::Routine bringTheDuster(tt::GameObject* cleaner);
    tt::Routine afterTheStains(tt::GameObject* duster);
    tt::Routine toTheSink();
    tt::Routine toTheFindTheDifference();
    tt::Routine toTheMop();
    tt::Routine bringTheHandDuster(tt::GameObject* mop);
    tt::Routine closeTheRoom(tt::GameObject* handDuster);
    tt::Tween zoomCamera(float size, float x, float seconds, float delay);

    bool allItemsCheck = false;
    bool checkGerms = false;
    bool allITapCheck = false;
    bool allObjsCheck = false;
};

}  // namespace game
