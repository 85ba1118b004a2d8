/*
 * Shows the hints for the laundry item in hand and decides when that item has reached its goal. A
 * press lights the item's arrow or slot and a release puts it out again, while itemDrag runs
 * checks that tell the items apart by scene name or tag. A check that succeeds takes the item out
 * of play and passes the work on. The door, powder, needle and clips call LaundryScene for the
 * next step, while stands and clothes only move their slot under a holder whose children
 * LaundryScene counts.
 */
#include "game/rooms/laundry/LaundrySDrag.h"

#include "game/rooms/common/CueEffects.h"
#include "game/rooms/common/Feedback.h"
#include "game/rooms/common/RoomHelpers.h"
#include "game/rooms/common/Targets.h"
#include "game/rooms/laundry/LaundryScene.h"
#include "runtime/render/Sprite.h"
#include "runtime/tween/NamedTweens.h"
#include "runtime/tween/Tween.h"

namespace game {

using namespace tt;

namespace {
// Items are recognised by comparing these strings with the object's name, so a name must match the
// scene exactly or its checks never fire.
const Object screwdriver{LaundrySDrag::names, "screwdriver"};
const Object correctdoor{LaundrySDrag::names, "correctdoor"};
const Object screwdriver2{LaundrySDrag::names, "screwdriver2"};
const Object powder{LaundrySDrag::names, "powder"};
const Object needle{LaundrySDrag::names, "needle"};
const Object powderArrow{LaundrySDrag::names, "indicator5"};
// Holders for the filled slots. LaundryScene goes on when StandFixed has two children and rope has
// six, so reparenting a slot is what reports it as done.
const Object standFixed{LaundrySDrag::names, "StandFixed"};
const Object rope{LaundrySDrag::names, "rope"};
const Object allclips{LaundrySDrag::names, "allclips"};
const Tag stands{LaundrySDrag::names, "Stands"};
const Tag bucketCloths{LaundrySDrag::names, "BucketCloths"};
const Tag clothClips{LaundrySDrag::names, "ClothClips"};

bool is(const GameObject& item, const Object& name) { return item.name == name.name(); }

void setAlpha(Sprite* sprite, float alpha) {
    if (sprite) sprite->setColor({1, 1, 1, alpha});
}

// The powder arrow may still be fading in from when the pack became usable; that fade must not win.
void setPowderArrow(float alpha) {
    GameObject* arrow = powderArrow.find();
    if (arrow) tweens::kill(*arrow);
    // The qualifier is needed: the sprite overload above hides the game object one inside this
    // namespace.
    game::setAlpha(arrow, alpha);
}
}  // namespace

LaundrySDrag::LaundrySDrag()
    : DragFrame({.controllerName = "LaundryScene", .pressVoices = 0, .movementGate = false, .sortOrder50OnPress = true}) {}

LaundryScene* LaundrySDrag::GetVariables() const { return controllerOf<LaundryScene>(*this); }

// Built from the item's current name, so renaming an item without its "_a" partner leaves it with
// nowhere to go.
ObjectName LaundrySDrag::slotOf(const GameObject& item) { return ObjectName{names, item.name + "_a"}; }

void LaundrySDrag::itemPress() {
    const GameObject& item = gameObject();
    LaundryScene* room = GetVariables();
    if (!room) return;
    // Arrow 1 serves the screwdriver, the new door and the powder in turn, as their steps never
    // overlap.
    if (is(item, screwdriver) || is(item, correctdoor)) setAlpha(room->ArrowIndicator1, 1);
    if (is(item, screwdriver2)) setAlpha(room->ArrowIndicator2, 1);
    if (is(item, powder)) {
        setAlpha(room->ArrowIndicator1, 1);
        setPowderArrow(0);
    }
    // The slot shows at half strength as a hint and gets its full alpha when it is filled. Clothes
    // get no hint here.
    if (stands.on(item) || clothClips.on(item)) game::setAlpha(slotOf(item).find(), 0.5f);
    if (is(item, needle)) setAlpha(room->ArrowIndicator4, 1);
}

// The checks in their order: door, powder, stands, clothes, clips, needle.
void LaundrySDrag::itemDrag(bool) {
    const GameObject& item = gameObject();
    // The first check that succeeds ends the call, because the item is then out of play and this
    // behaviour may already be removed from it.
    if (doorCheck() || powderCheck()) return;
    if (stands.on(item) && Place_items(item.name, slotOf(item))) return;
    if (bucketCloths.on(item) && Place_cloths(item.name, slotOf(item))) return;
    if (clothClips.on(item) && Place_clips(item.name, slotOf(item))) return;
    needleCheck();
}

// Sets the values for an item that is still waiting: arrows and slot hints go dark, but the powder
// arrow returns because the pack must be picked up again.
void LaundrySDrag::itemRelease() {
    const GameObject& item = gameObject();
    LaundryScene* room = GetVariables();
    if (!room) return;
    if (is(item, screwdriver) || is(item, correctdoor)) setAlpha(room->ArrowIndicator1, 0);
    if (is(item, screwdriver2)) setAlpha(room->ArrowIndicator2, 0);
    if (is(item, powder)) {
        setAlpha(room->ArrowIndicator1, 0);
        setPowderArrow(1);
    }
    if (stands.on(item) || clothClips.on(item)) game::setAlpha(slotOf(item).find(), 0);
    if (is(item, needle)) setAlpha(room->ArrowIndicator4, 0);
}

// The new door stays where it was dropped in the frame; the controller slides it home.
bool LaundrySDrag::doorCheck() {
    GameObject& door = gameObject();
    if (!is(door, correctdoor) || !reachesTarget(door)) return false;
    LaundryScene* room = GetVariables();
    retire(door);
    setSortingOrder(&door, 16);
    if (room) {
        setAlpha(room->ArrowIndicator1, 0);
        room->NewDoorFixed();
    }
    return true;
}

// The pack is parked over the drum, keeping its collider, and handed to the controller to pour.
bool LaundrySDrag::powderCheck() {
    GameObject& pack = gameObject();
    if (!is(pack, powder) || !reachesTarget(pack)) return false;
    // Fetched before the pack loses this behaviour below, as GetVariables finds the controller
    // through it.
    LaundryScene* room = GetVariables();
    if (auto* pulse = pack.get<ScaleBtnEffect>()) pack.remove(*pulse);
    NamedTweens::stop(pack);
    pack.remove(*this);
    if (room) setAlpha(room->ArrowIndicator1, 0);
    setPowderArrow(0);
    pack.setLocalPosition({0.373f, -0.363f, 0});
    // Order 12 holds while the pack pours; pourPowder sets 5 once it is back on the shelf.
    setSortingOrder(&pack, 12);
    // Its floor shadow (its first child) has no floor under it any more.
    if (GameObject* shadow = childOf(&pack, 0)) shadow->setActive(false);
    if (room) room->RotatePowderPack(pack);
    return true;
}

namespace {
// The needle counts with its point (its working end) or with its middle on the tear.
bool onTear(const GameObject& needle) {
    if (reachesTarget(needle)) return true;
    const GameObject* tear = targetOf(needle);
    // With no target, or a target without an area, the second test fails and the needle stays in
    // hand.
    const std::optional<Bounds> area = tear ? areaOf(*tear) : std::nullopt;
    return area && area->containsXY(pictureCentre(needle));
}
}  // namespace

bool LaundrySDrag::needleCheck() {
    GameObject& item = gameObject();
    if (!is(item, needle) || !onTear(item)) return false;
    LaundryScene* room = GetVariables();
    retire(item, true);
    if (room) setAlpha(room->ArrowIndicator4, 0);
    // Wherever on the tear it was dropped, the needle starts from this one spot, and TapToStitch
    // moves it on from there.
    item.setLocalPosition({0.54f, -1.3f, 0});
    feedback::placing(&item);
    if (room) room->NeedleBtn();
    return true;
}

namespace {
// The item over its slot: the item is then retired and hidden where it is, and the outline of the
// place (the slot's first child, where it has one) goes.
GameObject* placedSlot(const std::string& itemName, const std::string& slotName) {
    // Nothing is changed until both objects are found and overlap, so a null result leaves the
    // item as it was.
    GameObject* item = ObjectName{LaundrySDrag::names, itemName}.find();
    GameObject* slot = ObjectName{LaundrySDrag::names, slotName}.find();
    if (!item || !slot || !reaches(*item, *slot)) return nullptr;
    retire(*item, true);
    game::setAlpha(item, 0);
    if (GameObject* place = childOf(slot, 0)) place->setActive(false);
    return slot;
}
}  // namespace

bool LaundrySDrag::Place_items(const std::string& firstObj, const std::string& secObj) {
    GameObject* slotObject = placedSlot(firstObj, secObj);
    if (!slotObject) return false;
    game::setAlpha(slotObject, 1);
    // The second stand brings the holder to two children, which pollStands sees on a later update.
    slotObject->setParent(standFixed.find());
    tweens::scale(*slotObject, {1, 1, 1}, 0.7f).ease(Ease::OutElastic);
    feedback::placing(slotObject);
    return true;
}

bool LaundrySDrag::Place_cloths(const std::string& firstObj, const std::string& secObj) {
    GameObject* slotObject = placedSlot(firstObj, secObj);
    if (!slotObject) return false;
    // The sixth cloth makes six children on the rope, and pollRope then brings the first clip.
    slotObject->setParent(rope.find());
    if (auto* sprite = slotObject->get<Sprite>()) tweens::color(*sprite, {1, 1, 1, 1}, 1);
    feedback::placing(slotObject);
    return true;
}

bool LaundrySDrag::Place_clips(const std::string& firstObj, const std::string& secObj) {
    GameObject* slotObject = placedSlot(firstObj, secObj);
    if (!slotObject) return false;
    LaundryScene* room = GetVariables();
    game::setAlpha(slotObject, 1);
    slotObject->setParent(allclips.find());
    tweens::scale(*slotObject, {1, 1, 1}, 0.7f).ease(Ease::OutElastic);
    feedback::placing(slotObject);
    // Clips are not polled for: this call brings the next one, or opens the stitching after the
    // sixth.
    if (room) room->MoveClip();
    return true;
}

}  // namespace game
