#pragma once
#include <vector>

#include "game/rooms/common/RoomController.h"
#include "game/rooms/laundry/LaundrySDrag.h"

namespace tt {
class Sprite;
}

namespace game {

class TapButton;

// The laundry's controller, on the scene object "LaundryScene": the washing machine is opened, its
// broken door unscrewed and the new one fitted and tightened, the clothes washed, the stands set up,
// six clothes hung and clipped, and a torn cloth stitched. Each task is a chain of tweens; two polls
// watch the stand and rope holders on every frame and fire once each.
class LaundryScene : public RoomController {
public:
    static constinit inline tt::Names names{"LaundryScene", &RoomController::names, &LaundrySDrag::names};
    LaundryScene();
    static void registerType(tt::ComponentRegistry& registry);

    tt::GameObject* SwitchScene = nullptr;  // the transition object "SceneSwitch", whose clip plays the change
    tt::GameObject* WashingMachinePopup = nullptr;
    tt::Sprite* BlackImg = nullptr;
    tt::Sprite* ArrowIndicator = nullptr;
    tt::GameObject* ScrewDriver = nullptr;
    tt::Sprite* ArrowIndicator1 = nullptr;
    tt::GameObject* SDFront = nullptr;
    tt::GameObject* BrokenDoor = nullptr;
    tt::GameObject* CorrectDoor = nullptr;
    tt::GameObject* Nut1 = nullptr;
    tt::GameObject* Nut2 = nullptr;
    tt::GameObject* SDf1 = nullptr;
    tt::GameObject* SDf2 = nullptr;
    tt::GameObject* SD2 = nullptr;
    tt::GameObject* BgMachineCorrectDoor = nullptr;
    tt::GameObject* BgMachineBrokenDoor = nullptr;
    tt::Sprite* ArrowIndicator2 = nullptr;
    tt::Sprite* ArrowIndicator4 = nullptr;
    tt::GameObject* PowderPack = nullptr;
    tt::GameObject* MDoorOpen = nullptr;
    tt::GameObject* MDoorClose = nullptr;
    tt::GameObject* FullWasingMachine = nullptr;
    tt::GameObject* StitchingClothPopup = nullptr;
    TapButton* WasingMachineTap = nullptr;
    std::vector<tt::GameObject*> ClothStands;
    std::vector<tt::GameObject*> WashedCloths;
    std::vector<tt::GameObject*> BucketCloths;
    std::vector<tt::GameObject*> ClothClips;

    // Counters of one visit, reset when the room starts.
    static int TwoNutsCheck;  // nuts tightened, 0..2
    static int ClipCount;     // clips that have arrived, 0..6
    static int StitchCount;   // the stitch the next tap sews; 1 once the needle is on the cloth

    // Called by the drag behaviour, the turning handles and the screw contacts.
    void DropBrokenDoor();
    void NewDoorFixed();
    void ScrewsTightened(tt::GameObject& screw);
    void RotatePowderPack(tt::GameObject& powederpack);
    void MoveClip();
    void NeedleBtn();

    // Plays the particle effect at the middle of the object's picture (its position without one), so
    // the burst shows where the thing happened.
    static void burstAt(const tt::ObjectName& effect, const tt::GameObject& at);
    static void burstAt(const tt::ObjectName& effect, tt::Vec3 spot);

protected:
    void awake() override;
    void update() override;
    void resetRoom() override;
    void firstLink() override;
    void roomCloseExtras() override;

private:
    void machineBtn();
    void ClothBtn();
    void CloseMDoor();
    void TapToStitch();
    void RemoveWasingMachine();
    tt::Routine WasingClothes();
    tt::Routine popupIn();
    tt::Routine brokenDoorAway();
    tt::Routine newDoorHome();
    tt::Routine repairedPopupAway();
    tt::Routine pourPowder(tt::GameObject* pack);
    tt::Routine standsReady();
    tt::Routine stitchingIn();
    tt::Routine sew(tt::GameObject* needle, tt::Vec3 down);
    tt::Routine bringScrewdriver(tt::GameObject* screwdriver);
    tt::Routine clothesIntoDrum(tt::GameObject* pile);
    tt::Routine bringClip(tt::GameObject* clip);
    void firstNutTight();
    void bothNutsTight();
    void pointNutArrowAtNut2();
    void pollStands();
    void pollRope();

    bool StandsCheck = false;
    bool WashedClothCheck = false;
};

}  // namespace game
