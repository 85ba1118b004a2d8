/*
 * Fills a component registry with the game's behaviours: a type name for each and, for some, field
 * names tied to member pointers. registerGameTypes is the way in. It hands one registry to the two
 * local helpers, to the shell screens' function, and to the registerType functions of the rooms
 * and the ad manager. The strings are the keys scene files use, so a C++ member can be renamed
 * without touching scene files while its string stays the same.
 */
#include "game/GameTypes.h"

#include "game/ShellTypes.h"
#include "game/ads/MobAdsNetwork.h"
#include "game/rooms/bathroom/BathroomScene.h"
#include "game/rooms/bedroom/BedroomScene.h"
#include "game/rooms/common/Collector.h"
#include "game/rooms/common/CueEffects.h"
#include "game/rooms/common/DragDrop.h"
#include "game/rooms/common/Targets.h"
#include "game/rooms/garden/GardenScene.h"
#include "game/rooms/kitchen/KitchenScene.h"
#include "game/rooms/laundry/LaundryScene.h"
#include "game/shell/LoadingScreen.h"
#include "game/shell/ShellBehaviours.h"
#include "game/ui/TapButton.h"
#include "runtime/content/ComponentRegistry.h"
#include "runtime/render/Camera.h"
#include "runtime/ui/UIImage.h"
#include "runtime/ui/UIText.h"

namespace game {

namespace {
// SplashScene and LoadScene are added by name alone, so no scene file key is tied to their members
// here.
void registerShell(tt::ComponentRegistry& r) {
    r.add<LoadingScreen>("LoadingScreen").field("fillBar", &LoadingScreen::fillBar).field("loadingText", &LoadingScreen::loadingText);
    r.add<SplashScene>("SplashScene");
    r.add<LoadScene>("LoadScene");
    r.add<UPixelPerfectCamera>("UPixelPerfectCamera").field("pixelsToUnits", &UPixelPerfectCamera::pixelsToUnits);
}

void registerCommon(tt::ComponentRegistry& r) {
    r.add<TapButton>("TapButton")
        .field("viewCamera", &TapButton::viewCamera)
        .field("ObjectNumber", &TapButton::ObjectNumber)
        .field("buttonDownSprite", &TapButton::buttonDownSprite)
        .field("buttonUpSprite", &TapButton::buttonUpSprite)
        .field("buttonPressedSprite", &TapButton::buttonPressedSprite)
        .field("buttonDownSound", &TapButton::buttonDownSound)
        .field("buttonUpSound", &TapButton::buttonUpSound)
        .field("buttonPressedSound", &TapButton::buttonPressedSound)
        .field("targetObject", &TapButton::targetObject)
        .field("TouchDown", &TapButton::TouchDown)
        .field("TouchUp", &TapButton::TouchUp)
        .field("targetScale", &TapButton::targetScale)
        .field("scaleTime", &TapButton::scaleTime)
        .field("pressedWaitTime", &TapButton::pressedWaitTime)
        .callsHandlers([](const TapButton& b, std::vector<tt::HandlerCall>& out) {
            // Lists the two calls a button can make, so they can be read from its fields without a
            // touch. Both go to targetObject with the same number: with ObjectNumber 3, the list
            // gains TouchDown with 3 and TouchUp with 3. The entries are appended as they are,
            // without a test for an empty target or handler name.
            out.push_back({b.targetObject, b.TouchDown, b.ObjectNumber});
            out.push_back({b.targetObject, b.TouchUp, b.ObjectNumber});
        });
    r.add<ScaleBtnEffect>("ScaleBtnEffect");
    r.add<DownArrowEffect>("DownArrowEffect");
    r.add<LeftArrowEffect>("LeftArrowEffect");
    r.add<ArrowEffect>("ArrowEffect");
    r.add<ButtonEffect>("ButtonEffect");
    r.add<Rotation>("Rotation");
    r.add<LoopRotate>("LoopRotate");
    r.add<RotateIndication>("RotateIndication");
    r.add<BlinkEffect>("BlinkEffect");
    r.add<Eye>("Eye");
    r.add<DragDrop>("DragDrop");
    r.add<Tool>("Tool")
        .field("target", &Tool::target)
        .field("end", &Tool::end)
        .field("gesture", &Tool::gesture)
        .field("seeThrough", &Tool::seeThrough)
        .field("arrow", &Tool::arrow);
    r.add<TargetArea>("TargetArea").field("size", &TargetArea::size).field("center", &TargetArea::center);
    r.add<GardenSCol>("GardenSCol")
        .field("removePulse", &GardenSCol::removePulse)
        .field("catchVoices", &GardenSCol::catchVoices)
        .field("raiseFirstChild", &GardenSCol::raiseFirstChild)
        .field("hideFirstChildOnLanding", &GardenSCol::hideFirstChildOnLanding);
    r.add<ShovelRepos>("ShovelRepos")
        .field("ShoveRepos", &ShovelRepos::ShoveRepos)
        .field("ShovelReposAgain", &ShovelRepos::ShovelReposAgain);
}
}  // namespace

// These calls share nothing but the registry. A new room has to add its own registerType call
// here, or scene files cannot name its type.
void registerGameTypes(tt::ComponentRegistry& registry) {
    registerShell(registry);
    registerShellScreenTypes(registry);
    registerCommon(registry);
    KitchenScene::registerType(registry);
    BathroomScene::registerType(registry);
    BedroomScene::registerType(registry);
    GardenScene::registerType(registry);
    LaundryScene::registerType(registry);
    MobAdsNetwork::registerType(registry);
}

}  // namespace game
