/*
 * Maintains the object tree and the life of its components. Parents own their children, and world
 * position, rotation, scale and activity are worked out on each call by walking up the parents, so
 * nothing cached can go stale. Callbacks depend on two states: setLive attaches the components of
 * a subtree, then activate and deactivate run the awake, enable and disable calls. While an engine
 * is running, removed components and destroyed objects are handed to it and freed at the end of
 * the frame.
 */
#include "runtime/core/GameObject.h"

#include <atomic>

#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"
#include "runtime/core/Scene.h"

namespace tt {
namespace {
// Ids start at 1 and count up, so 0 belongs to no object and an id is not reused after its object
// is gone.
std::uint64_t nextObjectId() {
    static std::uint64_t next = 1;
    return next++;
}
}  // namespace

GameObject::GameObject(std::string n) : name(std::move(n)), id_(nextObjectId()) {}

GameObject::~GameObject() {
    // Children go first, so their onDestroy callbacks can still reach this object's components.
    children_.clear();
    destroyComponents();
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

void GameObject::setActive(bool on) {
    if (activeSelf_ == on) return;
    // Under an inactive parent only the flag changes. The callbacks come later, when that parent
    // is activated and activate() descends into children whose own flag is on.
    bool parentActive = !parent_ || parent_->activeInHierarchy();
    activeSelf_ = on;
    if (!live_ || !parentActive) return;
    if (on)
        activate();
    else
        deactivate();
}

void GameObject::activate() {
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        c->runAwake();
        // Tested after runAwake because awake code may disable or remove the component, or switch
        // this object off.
        if (c->enabled_ && !c->destroyed_ && activeInHierarchy()) c->onEnable();
    }
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (children_[i]->activeSelf_) children_[i]->activate();
}

void GameObject::deactivate() {
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->enabled_ && !c->destroyed_) c->onDisable();
        // Routines stop even on a disabled behaviour, which gets no onDisable here. activate()
        // does not start them again.
        if (auto* b = dynamic_cast<Behaviour*>(c)) b->stopAllRoutines();
    }
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (children_[i]->activeSelf_) children_[i]->deactivate();
}

// Joining the live world attaches every component; the caller activates afterwards.
void GameObject::setLive(bool live) {
    if (live_ == live) return;
    live_ = live;
    // attach() must not add or remove components on this object, as that would invalidate the
    // loop. Going non-live only clears the flag; attached components stay attached until remove()
    // detaches them.
    for (auto& c : components_) {
        if (live && !c->attached_) {
            c->attached_ = true;
            c->attach();
        }
    }
    for (auto& ch : children_) ch->setLive(live);
}

GameObject* GameObject::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)].get();
}

int GameObject::siblingIndex() const {
    if (parent_) {
        for (std::size_t i = 0; i < parent_->children_.size(); ++i)
            if (parent_->children_[i].get() == this) return static_cast<int>(i);
        return -1;
    }
    return scene_ ? scene_->rootIndex(*this) : -1;
}

// Each pass resolves one segment against the current object: "a/#1" finds the child named "a",
// then its child at index 1. A missing segment makes cur null and ends the walk with null.
GameObject* GameObject::findChild(const std::string& path) const {
    const GameObject* cur = this;
    std::size_t start = 0;
    while (cur && start <= path.size()) {
        std::size_t slash = path.find('/', start);
        std::string seg = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const GameObject* next = nullptr;
        if (seg.size() > 1 && seg[0] == '#') {
            char* end = nullptr;
            long idx = std::strtol(seg.c_str() + 1, &end, 10);
            // Text after the number, as in "#1x", gives no match and is not retried as a name. A
            // lone "#" is an ordinary name.
            if (*end == '\0') next = cur->child(static_cast<int>(idx));
        } else {
            for (auto& ch : cur->children_)
                if (ch->name == seg) {
                    next = ch.get();
                    break;
                }
        }
        cur = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<GameObject*>(cur);
}

std::string GameObject::path() const { return parent_ ? parent_->path() + "/" + name : name; }

// Passes ownership to the caller, so dropping the result destroys the object, as endOfFrame does.
// scene_ is left set when leaving a parent, and setParent relies on that to make the object a root
// of the same scene.
std::unique_ptr<GameObject> GameObject::detachFromParent() {
    if (parent_) {
        auto& sib = parent_->children_;
        for (auto it = sib.begin(); it != sib.end(); ++it)
            if (it->get() == this) {
                auto self = std::move(*it);
                sib.erase(it);
                parent_ = nullptr;
                return self;
            }
        return nullptr;
    }
    return scene_ ? scene_->release(*this) : nullptr;
}

void GameObject::setSceneRecursive(Scene* s) {
    scene_ = s;
    for (auto& ch : children_) ch->setSceneRecursive(s);
}

void GameObject::setParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    for (GameObject* p = newParent; p; p = p->parent_)
        if (p == this) return;  // never under itself
    // World values and activity are derived through the old parent, so they must be read before
    // detaching.
    Vec3 worldPos = position();
    Vec3 worldEuler = eulerAngles();
    Vec3 worldScale = lossyScale();
    bool wasActive = activeInHierarchy();
    auto self = detachFromParent();
    if (!self) return;
    if (newParent) {
        parent_ = newParent;
        setSceneRecursive(newParent->scene_);
        newParent->children_.push_back(std::move(self));
    } else if (scene_) {
        scene_->adopt(std::move(self));
    }
    if (worldPositionStays) {
        setPosition(worldPos);
        setEulerAngles(worldEuler);
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
        // A world scale of 6 under a parent scale of 2 becomes a local 3. A parent axis of 0
        // cannot be divided out, so the world value is stored unchanged.
        auto div = [](float a, float b) { return b == 0 ? a : a / b; };
        localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
    }
    bool nowActive = activeInHierarchy();
    // Callbacks run only if the move changed the effective activity, for example from an active
    // parent to an inactive one.
    if (live_ && wasActive != nowActive) nowActive ? activate() : deactivate();
}

GameObject& GameObject::createChild(const std::string& childName) {
    auto ch = std::make_unique<GameObject>(childName);
    GameObject& ref = *ch;
    ref.parent_ = this;
    ref.scene_ = scene_;
    children_.push_back(std::move(ch));
    if (live_) {
        // The new child has no components yet; being live makes later addComponent calls attach
        // them at once.
        ref.setLive(true);
        if (ref.activeInHierarchy()) ref.activate();
    }
    return ref;
}

Mat4 GameObject::localToWorld() const {
    Mat4 m = localMatrix();
    // Ancestors multiply from the left, so a root R, parent P and object O give R * P * O.
    for (const GameObject* p = parent_; p; p = p->parent_) m = p->localMatrix() * m;
    return m;
}

Vec3 GameObject::position() const {
    if (!parent_) return localPosition_;
    return parent_->localToWorld().transformPoint(localPosition_);
}

void GameObject::setPosition(Vec3 p) {
    localPosition_ = parent_ ? parent_->localToWorld().inverse().transformPoint(p) : p;
}

namespace {
// Dividing each column by its length removes the scale. A zero column is divided by 1 and stays
// zero.
Mat4 rotationPart(const Mat4& m) {
    Mat4 r;
    for (int c = 0; c < 3; ++c) {
        Vec3 col = m.column(c);
        float len = col.magnitude();
        if (len == 0) len = 1;
        for (int row = 0; row < 3; ++row) r.m[row][c] = m.m[row][c] / len;
    }
    // A mirrored scale shows as a flipped axis; put it back into the scale, not the rotation.
    Vec3 x = r.column(0), y = r.column(1), z = r.column(2);
    float det = x.x * (y.y * z.z - y.z * z.y) - y.x * (x.y * z.z - x.z * z.y) + z.x * (x.y * y.z - x.z * y.y);
    // An unrotated scale of (1, -1, 1) has determinant -1; flipping the x column turns it into a
    // half turn about z.
    if (det < 0)
        for (int row = 0; row < 3; ++row) r.m[row][0] = -r.m[row][0];
    return r;
}

bool onlyZ(Vec3 e) { return e.x == 0 && e.y == 0; }
}  // namespace

Vec3 GameObject::eulerAngles() const {
    // If the object and its ancestors turn only about z, the angles simply add: 30 under a parent
    // at 45 gives 75, without matrix rounding. An ancestor mirrored on one of x and y reverses the
    // sense of rotation, so that case takes the matrix route.
    bool planar = onlyZ(localEuler_);
    float z = localEuler_.z;
    for (const GameObject* p = parent_; p && planar; p = p->parent_) {
        planar = onlyZ(p->localEuler_) && p->localScale_.x * p->localScale_.y >= 0;
        z += p->localEuler_.z;
    }
    if (planar) return {0, 0, repeatDegrees(z)};
    return eulerFromRotation(rotationPart(localToWorld()));
}

void GameObject::setEulerAngles(Vec3 e) {
    if (!parent_) {
        localEuler_ = e;
        return;
    }
    Vec3 pe = parent_->eulerAngles();
    if (onlyZ(e) && onlyZ(pe)) {
        // A wanted 90 under a parent at 30 is stored as 60.
        localEuler_ = {0, 0, e.z - pe.z};
        return;
    }
    // World rotation is parent times local, so the local part is the parent's inverse times the
    // wanted rotation.
    Mat4 parentRot = rotationPart(parent_->localToWorld());
    Mat4 inv = parentRot.inverse();
    localEuler_ = eulerFromRotation(inv * rotationMatrix(e));
}

// Multiplies axis by axis and ignores rotation: a child turned 90 degrees under a parent scaled
// (2, 1, 1) still reports (2, 1, 1).
Vec3 GameObject::lossyScale() const {
    Vec3 s = localScale_;
    for (const GameObject* p = parent_; p; p = p->parent_) s = s.scaled(p->localScale_);
    return s;
}

void GameObject::rotate(Vec3 d) {
    if (onlyZ(localEuler_) && onlyZ(d)) {
        localEuler_.z += d.z;
        return;
    }
    // The delta multiplies from the right, which makes it turn about the object's own axes.
    localEuler_ = eulerFromRotation(rotationMatrix(localEuler_) * rotationMatrix(d));
}

// On a live, active object the component is attached, awoken and enabled before this returns.
// Otherwise the missing steps wait for setLive() or activate().
Component& GameObject::addComponent(std::unique_ptr<Component> c) {
    Component& ref = *c;
    ref.owner_ = this;
    components_.push_back(std::move(c));
    if (live_) {
        ref.attached_ = true;
        ref.attach();
        if (activeInHierarchy()) {
            ref.runAwake();
            if (ref.enabled_ && !ref.destroyed_) ref.onEnable();
        }
    }
    return ref;
}

void GameObject::remove(Component& c) {
    for (auto it = components_.begin(); it != components_.end(); ++it) {
        if (it->get() != &c) continue;
        // Taken out of the list before the callbacks, so they no longer find it through get(),
        // while owned keeps it alive for them. A component that never awoke gets neither onDisable
        // nor onDestroy. Without an engine it is freed on return.
        std::unique_ptr<Component> owned = std::move(*it);
        components_.erase(it);
        if (c.attached_) {
            if (c.awoken_ && c.enabled_ && activeInHierarchy()) c.onDisable();
            if (c.awoken_) c.onDestroy();
            c.detach();
            c.attached_ = false;
        }
        c.destroyed_ = true;
        if (Engine::current())
            engine().bury(std::move(owned));
        return;
    }
}

void GameObject::destroyComponents() {
    while (!components_.empty()) remove(*components_.back());
}

bool GameObject::send(const std::string& handler, std::optional<int> arg) {
    bool any = false;
    // invoke() stands before || any, so a handler already found does not short-circuit the calls
    // to later behaviours.
    for (std::size_t i = 0; i < components_.size(); ++i)
        if (auto* b = dynamic_cast<Behaviour*>(components_[i].get())) any = b->invoke(handler, arg) || any;
    if (!any) Log::warning("no handler \"" + handler + "\" on \"" + path() + "\"");
    return any;
}

void GameObject::destroy() {
    // The flag keeps the object from being queued twice, which would free it twice at the end of
    // the frame.
    if (destroyPending_) return;
    destroyPending_ = true;
    if (Engine::current()) engine().destroyLater(*this);
}

void GameObject::dontDestroyOnLoad() {
    // A child is owned by its parent and cannot move alone. A root that is already kept is left as
    // it is, so repeated calls change nothing.
    if (parent_ || !Engine::current()) return;
    Scene& keep = engine().scenes().persistent();
    if (scene_ == &keep) return;
    auto self = detachFromParent();
    if (self) keep.adopt(std::move(self));
}

}  // namespace tt
