#pragma once
#include <optional>
#include <vector>

#include "runtime/core/Engine.h"
#include "runtime/input/Input.h"

namespace tt {

class Collider;

// Phase::PointerRouting: gives each press to the front-most collider under the pointer, seen from the main camera.
// A press outside the picture (beside it in a window of another shape) reaches nothing.
// The enabled behaviours of that collider's object get onPointerDown in the frame of the press,
// onPointerDrag in every later frame while that pointer stays down (wherever it is), and onPointerUp
// once in the frame it lifts. The press is dropped without a release when its collider stops being in the
// world (disabled, removed, object deactivated or destroyed); a behaviour that is removed gets nothing more,
// one that is disabled is skipped while it is.
class PointerRouter : public System {
public:
    void frame() override;
    void objectDestroyed(GameObject& object) override;
    void sceneUnloaded() override { presses_.clear(); }

    // The object holding this pointer's press, or none.
    GameObject* pressedBy(int fingerId) const;
    // The screen position of the pointer whose callback is running (the mouse position outside callbacks).
    Vec2 pointerPosition() const;
    // The finger whose callback is running (-1, the mouse, outside callbacks).
    int routingFinger() const { return routingFinger_; }
    // pointerPosition() turned into a world point by the main camera, at depth 0 from it.
    Vec3 pointerWorldPoint() const;

    // The object of the front-most collider under a screen point, as a press there would find it.
    static GameObject* targetAt(Vec2 screen);
    // The screen point at the world centre of the object's first live collider, through the main camera.
    static std::optional<Vec2> pressPoint(const GameObject& object);
    // The object has a live collider and an enabled behaviour that takes the pointer, and a press at
    // its pressPoint reaches it (nothing in front).
    static bool pressable(const GameObject& object);
    static PointerRouter& get();  // the engine's router (added to Phase::PointerRouting on first use)

private:
    struct Press {
        int fingerId = -1;
        Collider* collider = nullptr;  // may be freed once it leaves the roster: compare before use
        GameObject* object = nullptr;
        std::vector<Behaviour*> behaviours;  // enabled at the press
    };
    void press(const Pointer& p);
    // Calls fn on the press's behaviours while the press stays valid; false when it was dropped.
    template <class Fn>
    bool deliver(int fingerId, Fn fn);
    Press* find(int fingerId);
    bool valid(const Press& p) const;
    void prune(const std::vector<Pointer>& pointers);

    std::vector<Press> presses_;
    std::optional<Vec2> routing_;
    int routingFinger_ = -1;
};

}  // namespace tt
