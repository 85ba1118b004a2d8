/*
 * Turns each frame's pointers into press, drag and release callbacks on the behaviours of the
 * object that was hit. A frame first prunes presses that no longer hold, then handles each pointer
 * by its phase: a new one casts a ray and stores a Press, later ones are looked up by finger and
 * delivered to the stored behaviours. The list of presses is shared by all of this, and callbacks
 * may change it while it is being used, so entries are found again and checked before each call.
 * The static queries at the end use the same picture test and main camera without touching the
 * presses.
 */
#include "runtime/input/PointerRouter.h"

#include <algorithm>

#include "runtime/physics/Physics.h"
#include "runtime/render/Camera.h"

namespace tt {
namespace {

// Compares addresses only: a removed behaviour may already be freed.
bool present(const GameObject& object, const Behaviour* b) {
    const auto& all = object.components();
    return std::any_of(all.begin(), all.end(), [&](const auto& c) { return c.get() == b; });
}

// False for Canceled as well as Ended, so a cancelled touch takes the release branch in frame()
// and still sends onPointerUp.
bool held(TouchPhase phase) { return phase == TouchPhase::Moved || phase == TouchPhase::Stationary; }

// Beside the picture a window shows only surroundings: nothing there can be pressed.
bool inPicture(Vec2 screen) {
    const Vec2 size = Camera::screenSize();
    return screen.x >= 0 && screen.y >= 0 && screen.x <= size.x && screen.y <= size.y;
}

}  // namespace

PointerRouter& PointerRouter::get() {
    Engine& e = engine();
    if (auto* router = e.system<PointerRouter>()) return *router;
    return static_cast<PointerRouter&>(e.addSystem(Phase::PointerRouting, std::make_unique<PointerRouter>()));
}

void PointerRouter::frame() {
    const std::vector<Pointer> pointers = Input::get().pointers();
    prune(pointers);
    for (const Pointer& p : pointers) {
        routing_ = p.position;
        routingFinger_ = p.fingerId;
        if (p.phase == TouchPhase::Began) {
            press(p);
        } else if (held(p.phase)) {
            deliver(p.fingerId, [](Behaviour& b) { b.onPointerDrag(); });
        } else if (deliver(p.fingerId, [](Behaviour& b) { b.onPointerUp(); })) {
            // Erased only after delivery, so pressedBy() still answers inside onPointerUp. When
            // deliver() returns false there is no press left to erase.
            std::erase_if(presses_, [&](const Press& q) { return q.fingerId == p.fingerId; });
        }
    }
    routing_.reset();
    routingFinger_ = -1;
}

// Checked every frame before anything can take the memory of a component freed at the end of the last one.
void PointerRouter::prune(const std::vector<Pointer>& pointers) {
    std::erase_if(presses_, [&](const Press& q) {
        bool pointerThere = std::any_of(pointers.begin(), pointers.end(), [&](const Pointer& p) {
            // A pointer that has just begun does not keep an old press alive: the same finger id
            // now belongs to a new touch, and the old press goes without a release.
            return p.fingerId == q.fingerId && p.phase != TouchPhase::Began;
        });
        return !pointerThere || !valid(q);
    });
    // Runs after the invalid presses are gone, because present() reads through q.object.
    for (Press& q : presses_)
        std::erase_if(q.behaviours, [&](Behaviour* b) { return !present(*q.object, b); });
}

bool PointerRouter::valid(const Press& p) const {
    // The address is looked up in the roster before inWorld() reads through it; swapping the two
    // tests could touch a freed collider.
    const auto& live = engine().roster<Collider>().items;
    return std::find(live.begin(), live.end(), p.collider) != live.end() && p.collider->inWorld();
}

void PointerRouter::press(const Pointer& p) {
    std::erase_if(presses_, [&](const Press& q) { return q.fingerId == p.fingerId; });
    const Camera* camera = Camera::main();
    if (!camera || !inPicture(p.position)) return;
    std::optional<RaycastHit> hit = Physics::raycast(Physics::screenRay(*camera, p.position));
    if (!hit) return;
    Press press{p.fingerId, hit->collider, &hit->collider->gameObject(), {}};
    for (Behaviour* b : hit->collider->gameObject().getAll<Behaviour>())
        if (b->isActiveAndEnabled()) press.behaviours.push_back(b);
    // Stored before delivery, since deliver() finds the press by finger and onPointerDown may
    // already ask pressedBy().
    presses_.push_back(std::move(press));
    deliver(p.fingerId, [](Behaviour& b) { b.onPointerDown(); });
}

template <class Fn>
bool PointerRouter::deliver(int fingerId, Fn fn) {
    Press* first = find(fingerId);
    if (!first) return false;
    // A copy, because a callback can destroy an object or unload the scene, which erases presses
    // and would leave a reference into the list dangling.
    const std::vector<Behaviour*> targets = first->behaviours;
    for (Behaviour* b : targets) {
        Press* q = find(fingerId);
        if (!q || !valid(*q)) {
            std::erase_if(presses_, [&](const Press& r) { return r.fingerId == fingerId; });
            return false;
        }
        // present() must come first, as b may be freed. A disabled behaviour stays in the press
        // and gets later events once it is enabled again.
        if (!present(*q->object, b) || !b->isActiveAndEnabled()) continue;
        b->startIfDue();
        fn(*b);
    }
    return true;
}

PointerRouter::Press* PointerRouter::find(int fingerId) {
    for (Press& q : presses_)
        if (q.fingerId == fingerId) return &q;
    return nullptr;
}

void PointerRouter::objectDestroyed(GameObject& object) {
    std::erase_if(presses_, [&](const Press& q) { return q.object == &object; });
}

GameObject* PointerRouter::pressedBy(int fingerId) const {
    // Validity is tested again because a collider can leave the world after this frame's prune.
    for (const Press& q : presses_)
        if (q.fingerId == fingerId && valid(q)) return q.object;
    return nullptr;
}

Vec2 PointerRouter::pointerPosition() const { return routing_ ? *routing_ : Input::get().mousePosition(); }

Vec3 PointerRouter::pointerWorldPoint() const {
    Vec2 p = pointerPosition();
    const Camera* camera = Camera::main();
    // Without a main camera the screen coordinates are returned unchanged as the world point.
    return camera ? camera->screenToWorld({p.x, p.y, 0}) : Vec3{p.x, p.y, 0};
}

GameObject* PointerRouter::targetAt(Vec2 screen) {
    if (!inPicture(screen)) return nullptr;
    std::optional<RaycastHit> hit = Physics::raycastFromScreen(screen);
    return hit ? &hit->collider->gameObject() : nullptr;
}

std::optional<Vec2> PointerRouter::pressPoint(const GameObject& object) {
    const Camera* camera = Camera::main();
    if (!camera) return std::nullopt;
    for (const Collider* c : object.getAll<Collider>())
        if (c->inWorld()) return camera->worldToScreen(c->worldCenter()).xy();
    return std::nullopt;
}

bool PointerRouter::pressable(const GameObject& object) {
    bool takes = false;
    for (const Behaviour* b : object.getAll<Behaviour>()) takes = takes || (b->takesPointer() && b->isActiveAndEnabled());
    std::optional<Vec2> at = pressPoint(object);
    // False also when the centre lies outside the picture or another object's collider is in front
    // there.
    return takes && at && targetAt(*at) == &object;
}

}  // namespace tt
