#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/GameObject.h"

namespace tt {

// One loaded scene: its name and its root objects in scene order.
class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    ~Scene();
    const std::string& name() const { return name_; }
    GameObject& create(const std::string& objectName);
    GameObject& adopt(std::unique_ptr<GameObject> root);
    std::unique_ptr<GameObject> release(GameObject& root);
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    int rootIndex(const GameObject& root) const;
    // Depth-first in scene order.
    void forEach(const std::function<void(GameObject&)>& fn) const;
    // The first object in that order that `match` accepts; the walk stops there.
    GameObject* findFirst(const std::function<bool(GameObject&)>& match) const;
    void clear();
    // A live scene wakes the objects it receives; scenes being built are not live.
    bool live() const { return live_; }
    void goLive();

private:
    bool live_ = false;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace tt
