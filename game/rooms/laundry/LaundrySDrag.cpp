#include "game/rooms/laundry/LaundrySDrag.h"

#include "game/rooms/common/CueEffects.h"
#include "game/rooms/laundry/LaundryObjects.h"
#include "game/rooms/laundry/LaundryScene.h"
#include "runtime/render/Sprite.h"
#include "runtime/tween/NamedTweens.h"
#include "runtime/tween/Tween.h"

namespace game {

using namespace tt;
using namespace laundry;

LaundrySDrag::LaundrySDrag()
    : DragFrame({.controllerName = "LaundryScene", .pressVoices = 0, .movementGate = false, .sortOrder50OnPress = true}) {}

LaundryScene* LaundrySDrag::GetVariables() const { return controllerOf<LaundryScene>(*this); }

bool LaundrySDrag::inArea(float left, float right, float bottom, float top) const {
    Vec3 p = gameObject().position();
    return left < p.x && p.x < right && bottom < p.y && p.y < top;
}

void LaundrySDrag::itemPress() {
    LaundryScene* room = GetVariables();
    if (!room) return;
    if (isName("screwdriver") || isName("correctdoor")) setAlpha(room->ArrowIndicator1, 1);
    if (isName("screwdriver2")) setAlpha(room->ArrowIndicator2, 1);
    if (isName("powder")) {
        setAlpha(room->ArrowIndicator1, 1);
        setAlpha(named("indicator5"), 0);
    }
    if (isTagged("Stands") || isTagged("ClothClips")) setAlpha(named(slotName()), 0.5f);
    if (isName("needle")) setAlpha(room->ArrowIndicator4, 1);
}

void LaundrySDrag::itemDrag(bool) {
    if (doorCheck() || powderCheck()) return;
    if (isTagged("Stands") && Place_items(gameObject().name, slotName())) return;
    if (isTagged("BucketCloths") && Place_cloths(gameObject().name, slotName())) return;
    if (isTagged("ClothClips") && Place_clips(gameObject().name, slotName())) return;
    needleCheck();
}

void LaundrySDrag::itemRelease() {
    LaundryScene* room = GetVariables();
    if (!room) return;
    if (isName("screwdriver") || isName("correctdoor")) setAlpha(room->ArrowIndicator1, 0);
    if (isName("screwdriver2")) setAlpha(room->ArrowIndicator2, 0);
    if (isName("powder")) {
        setAlpha(room->ArrowIndicator1, 0);
        setAlpha(named("indicator5"), 1);
    }
    if (isTagged("Stands") || isTagged("ClothClips")) setAlpha(named(slotName()), 0);
    if (isName("needle")) setAlpha(room->ArrowIndicator4, 0);
}

// The new door stays where it was dropped in the frame; the controller slides it home.
bool LaundrySDrag::doorCheck() {
    if (!isName("correctdoor") || !inArea(0, 1.13f, -0.77f, 0.79f)) return false;
    GameObject& door = gameObject();
    LaundryScene* room = GetVariables();
    retire(door);
    setOrder(door, 16);
    if (room) {
        setAlpha(room->ArrowIndicator1, 0);
        room->NewDoorFixed();
    }
    return true;
}

// The pack is parked over the drum, keeping its collider, and handed to the controller to pour.
bool LaundrySDrag::powderCheck() {
    if (!isName("powder") || !inArea(0.25f, 1.06f, -1.49f, -0.39f)) return false;
    GameObject& pack = gameObject();
    LaundryScene* room = GetVariables();
    if (auto* pulse = pack.get<ScaleBtnEffect>()) pack.remove(*pulse);
    NamedTweens::stop(pack);
    pack.remove(*this);
    if (room) setAlpha(room->ArrowIndicator1, 0);
    setAlpha(named("indicator5"), 0);
    pack.setLocalPosition({0.373f, -0.363f, 0});
    setOrder(pack, 12);
    if (room) room->RotatePowderPack(pack);
    return true;
}

bool LaundrySDrag::needleCheck() {
    if (!isName("needle") || !inArea(0.256f, 1.13f, -1.46f, 0.79f)) return false;
    GameObject& needle = gameObject();
    LaundryScene* room = GetVariables();
    retire(needle, true);
    if (room) setAlpha(room->ArrowIndicator4, 0);
    needle.setLocalPosition({0.54f, -1.3f, 0});
    if (room) room->NeedleBtn();
    return true;
}

namespace {
// Strictly within the tolerance of the slot on both axes; the item is then retired and hidden where it is.
GameObject* placedSlot(const std::string& itemName, const std::string& slotName) {
    GameObject* item = named(itemName);
    GameObject* slot = named(slotName);
    if (!item || !slot) return nullptr;
    Vec3 p = item->position();
    Vec3 s = slot->position();
    constexpr float tol = LaundrySDrag::kSlotTolerance;
    if (!(s.x - tol < p.x && p.x < s.x + tol && s.y - tol < p.y && p.y < s.y + tol)) return nullptr;
    retire(*item, true);
    setAlpha(item, 0);
    return slot;
}
}  // namespace

bool LaundrySDrag::Place_items(const std::string& firstObj, const std::string& secObj) {
    GameObject* slot = placedSlot(firstObj, secObj);
    if (!slot) return false;
    setAlpha(slot, 1);
    slot->setParent(named("StandFixed"));
    tweens::scale(*slot, {1, 1, 1}, 0.7f).ease(Ease::OutElastic);
    return true;
}

bool LaundrySDrag::Place_cloths(const std::string& firstObj, const std::string& secObj) {
    GameObject* slot = placedSlot(firstObj, secObj);
    if (!slot) return false;
    slot->setParent(named("rope"));
    if (auto* sprite = slot->get<Sprite>()) tweens::color(*sprite, {1, 1, 1, 1}, 1);
    return true;
}

bool LaundrySDrag::Place_clips(const std::string& firstObj, const std::string& secObj) {
    GameObject* slot = placedSlot(firstObj, secObj);
    if (!slot) return false;
    LaundryScene* room = GetVariables();
    setAlpha(slot, 1);
    slot->setParent(named("allclips"));
    tweens::scale(*slot, {1, 1, 1}, 0.7f).ease(Ease::OutElastic);
    if (room) room->MoveClip();
    return true;
}

}  // namespace game
