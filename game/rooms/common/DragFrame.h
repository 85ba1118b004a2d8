#pragma once
#include <string>
#include <vector>

#include <optional>

#include "runtime/audio/SoundNames.h"
#include "runtime/core/Component.h"
#include "runtime/core/Event.h"
#include "runtime/core/Math.h"

namespace tt {
class Rigidbody;
}

namespace game {

class RoomController;

// Where a released item goes back to.
enum class ReturnPoint {
    AtPress,  // its world position at the press
    AtStart,  // its world position when the behaviour started
    None,     // nowhere: it stays where the drag left it
};

// How the item follows the pointer while dragged.
enum class Following {
    Offset,             // world position := pointer + press offset, at depth 0
    RigidBodyRightward, // the rigid body is pushed toward pointer + offset, only ever to the right;
                        // the first two children (the wheels) turn with the distance rolled
    None,               // not moved by the frame: the item's own drag handling turns or moves it
};

// The collider an item must have to be pressed; one is added (covering the sprite) when missing.
enum class DragCollider { Box, Circle };

// How one room's drag behaviour varies the shared frame.
struct DragVariation {
    std::string controllerName;  // the scene object bearing the room controller
    bool isDragGate = true;      // the item's handling runs only while GameManager::isDrag is true
    int pressVoices = 7;         // "random" + 1..pressVoices at the press; 0 plays none
    std::vector<std::string> voiceItems{};  // only items of these names or tags take a press voice; empty: all
    bool voiceBeforeOffset = false;
    std::string pressSound{};    // a sound started at the press and stopped at the release ("lawnmower")
    ReturnPoint returnPoint = ReturnPoint::AtPress;
    Following following = Following::Offset;
    bool movementGate = true;
    bool sortOrder50OnPress = false;
    bool restoreSortOrder = true;     // the release gives the sprite back its order from the start
    bool showCursorOnRelease = true;
    DragCollider collider = DragCollider::Box;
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
    tt::Rigidbody* r = nullptr;  // the item's own rigid body, for rigid-body following
    float Temp = 0;              // distance rolled so far, turning the wheels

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
    void onEnable() override;
    // Also when removed or destroyed: the object runs onDisable before it lets a component go.
    void onDisable() override;

    // True while a press of this item is live: only the finger that pressed first drags the item.
    bool held() const;

    // The item's own handling; `counts` tells whether the movement gate lets gated reactions run.
    virtual void itemPress() {}
    virtual void itemDrag(bool counts) { (void)counts; }
    virtual void itemRelease() {}
    // Where the pointer of this press is, in world space with depth 0.
    tt::Vec3 pointerWorld() const;
    // Moves the item to pointer + offset (z 0); rooms may limit it afterwards.
    virtual void follow();
    bool movementGateCounts();
    // The item lies strictly inside the rectangle (the bounds themselves excluded).
    bool inArea(float left, float right, float bottom, float top) const;
    // The tool's loop while it works, called on each frame it works: it plays if silent, and stops
    // when the tool is let go, retired, or rests for a moment (so it neither stutters nor plays on).
    void workSound(const tt::SoundName& loop);

private:
    bool fromHoldingFinger() const;
    void pushRightward();
    void restWorkSound();
    void stopWorkSound();
    void seeThroughOverTarget();
    void restoreAlpha();

    DragVariation variation_;
    RoomController* controller_ = nullptr;
    int finger_ = 0;
    bool holding_ = false;
    std::optional<tt::SoundName> workLoop_;
    bool workedThisFrame_ = false;
    float restingFor_ = 0;
    std::optional<float> alphaAtPress_;  // set while the tool is drawn see-through
};

// The controller found on the named object, as the room's own type.
template <class Controller>
Controller* controllerOf(const DragFrame& drag) {
    return dynamic_cast<Controller*>(drag.controller());
}

// Retires an item: removes its drag behaviour and the collider that behaviour requires; with the pulse, also its pulse
// behaviour, and stops its cue tweens.
void retire(tt::GameObject& item, bool withPulse = false);
// Pauses or resumes every cue tween on the item.
void pausePulse(tt::GameObject& item);
void resumePulse(tt::GameObject& item);

// Makes an item draggable: enables the drag behaviour and collider the scene gave it disabled, or
// adds the room's drag behaviour (which brings its collider). With the pulse, the item's pulse cue is
// enabled too (or added when it has none).
template <class Drag>
Drag& makeDraggable(tt::GameObject& item, bool withPulse = false);

}  // namespace game

#include "game/rooms/common/DragFrame.inl"
