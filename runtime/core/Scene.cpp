/*
 * Owns a tree of game objects through its list of roots and wakes them in two passes, first
 * setLive on every root, then activate on those that are active. A root adopted by a scene that is
 * already live goes through the same two steps at once. The walks use indexes and reread the size,
 * so a callback may append roots while one is in progress.
 */
#include "runtime/core/Scene.h"

#include "runtime/core/Engine.h"

namespace tt {

Scene::~Scene() { clear(); }

GameObject& Scene::create(const std::string& objectName) {
    return adopt(std::make_unique<GameObject>(objectName));
}

GameObject& Scene::adopt(std::unique_ptr<GameObject> root) {
    GameObject& ref = *root;
    ref.parent_ = nullptr;
    ref.setSceneRecursive(this);
    roots_.push_back(std::move(root));
    // The root is already in the list, so code run by activation can find it here. One that
    // arrives live from another scene is not woken a second time.
    if (live_ && !ref.live_) {
        ref.setLive(true);
        if (ref.activeSelf()) ref.activate();
    }
    return ref;
}

void Scene::goLive() {
    if (live_) return;
    // Set before waking anything: roots adopted by awake code are then woken by adopt, as they are
    // not in the copy below.
    live_ = true;
    // Awake code may move a root away (kept across loads), so walk a copy of the list.
    std::vector<GameObject*> roots;
    for (auto& r : roots_) roots.push_back(r.get());
    // Everything joins the world first, so awake code can find any object of the scene.
    for (GameObject* r : roots) r->setLive(true);
    for (GameObject* r : roots)
        if (r->activeSelf()) r->activate();
}

std::unique_ptr<GameObject> Scene::release(GameObject& root) {
    for (auto it = roots_.begin(); it != roots_.end(); ++it)
        if (it->get() == &root) {
            // The pointer is moved out first, since erasing a filled slot would destroy the
            // object.
            auto owned = std::move(*it);
            roots_.erase(it);
            return owned;
        }
    return nullptr;
}

int Scene::rootIndex(const GameObject& root) const {
    for (std::size_t i = 0; i < roots_.size(); ++i)
        if (roots_[i].get() == &root) return static_cast<int>(i);
    return -1;
}

namespace {
void walk(GameObject& o, const std::function<void(GameObject&)>& fn) {
    fn(o);
    for (std::size_t i = 0; i < o.children().size(); ++i) walk(*o.children()[i], fn);
}

GameObject* findIn(GameObject& o, const std::function<bool(GameObject&)>& match) {
    if (match(o)) return &o;
    for (std::size_t i = 0; i < o.children().size(); ++i)
        if (GameObject* found = findIn(*o.children()[i], match)) return found;
    return nullptr;
}
}  // namespace

void Scene::forEach(const std::function<void(GameObject&)>& fn) const {
    for (std::size_t i = 0; i < roots_.size(); ++i) walk(*roots_[i], fn);
}

GameObject* Scene::findFirst(const std::function<bool(GameObject&)>& match) const {
    for (std::size_t i = 0; i < roots_.size(); ++i)
        if (GameObject* found = findIn(*roots_[i], match)) return found;
    return nullptr;
}

void Scene::clear() {
    // Every object is announced before the first is destroyed, so the trees are still whole during
    // the notifications. Without an engine there is nobody to tell.
    if (Engine::current())
        for (auto& r : roots_) walk(*r, [](GameObject& o) { engine().notifyDestroyed(o); });
    while (!roots_.empty()) roots_.pop_back();
}

}  // namespace tt
