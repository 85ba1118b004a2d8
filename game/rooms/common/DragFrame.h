#pragma once
#include <string>

#include "runtime/core/Component.h"
#include "runtime/core/Event.h"
#include "runtime/core/Math.h"

namespace game {

class RoomController;

// How one room's drag behaviour varies the shared frame.
struct DragVariation {
    std::string controllerName;  // the scene object bearing the room controller
    int pressVoices = 7;         // "random" + 1..pressVoices on every press; 0 plays none
    bool voiceBeforeOffset = false;
    bool returnToStartPoint = false;  // the return point is taken when the behaviour starts, not at the press
    bool movementGate = true;
    bool sortOrder50OnPress = false;
};

// The draggable item frame shared by the rooms' drag behaviours: the isDrag gate, the press voice,
// following the pointer with the press offset, the movement gate, and the return on release.
// A room's behaviour adds its own handling through the item hooks.
class DragFrame : public tt::Behaviour {
public:
    static constinit inline tt::Names names{"DragFrame"};
    tt::Vec3 screenPoint;  // the pointer's depth; always 0
    tt::Vec3 offset;
    tt::Event<> ActionDownEvent, ActionMoveEvent, ActionUpEvent;
    tt::Vec3 pos;
    int sortorder = 0;
    tt::Vec3 myPos;
    int flag1 = 0;

    bool takesPointer() const override { return true; }
    const DragVariation& variation() const { return variation_; }
    RoomController* controller() const { return controller_; }

    void onPointerDown() override;
    void onPointerDrag() override;
    void onPointerUp() override;

protected:
    explicit DragFrame(DragVariation variation) : variation_(std::move(variation)) {}
    void awake() override;
    void start() override;

    // The item's own handling; `counts` tells whether the movement gate lets gated reactions run.
    virtual void itemPress() {}
    virtual void itemDrag(bool counts) { (void)counts; }
    virtual void itemRelease() {}
    // Where the pointer of this press is, in world space with depth 0.
    tt::Vec3 pointerWorld() const;
    // Moves the item to pointer + offset (z 0); rooms may limit it afterwards.
    virtual void follow();
    bool movementGateCounts();

private:
    DragVariation variation_;
    RoomController* controller_ = nullptr;
};

// The controller found on the named object, as the room's own type.
template <class Controller>
Controller* controllerOf(const DragFrame& drag) {
    return dynamic_cast<Controller*>(drag.controller());
}

// Retires an item: removes its drag behaviour and box collider; with the pulse, also its pulse
// behaviour, and stops its cue tweens.
void retire(tt::GameObject& item, bool withPulse = false);
// Pauses or resumes every cue tween on the item.
void pausePulse(tt::GameObject& item);
void resumePulse(tt::GameObject& item);

// Makes an item draggable: enables the drag behaviour and box collider the scene gave it disabled,
// or adds the room's drag behaviour (which brings a box collider).
template <class Drag>
Drag& makeDraggable(tt::GameObject& item);

}  // namespace game

#include "game/rooms/common/DragFrame.inl"
