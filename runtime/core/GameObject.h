#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/core/Component.h"
#include "runtime/core/Math.h"

namespace tt {

class Scene;

// A named scene object: transform, hierarchy, components.
class GameObject {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    std::string tag = "Untagged";
    // Endless looping tweens moving the object (counted by the tween facilities each frame): what
    // they move is decoration, like a looping animation's.
    int endlessTweens = 0;
    // Set by what moves the object itself for show only (a hint's gesture): decoration too.
    bool decoration = false;
    bool isDecoration() const { return decoration || endlessTweens > 0; }
    std::uint64_t id() const { return id_; }

    // Activity
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void setActive(bool on);

    // Hierarchy
    GameObject* parent() const { return parent_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject* child(int index) const;
    int siblingIndex() const;
    // Relative path "a/b"; a segment "#N" is the child at index N.
    GameObject* findChild(const std::string& path) const;
    // Moves the object under newParent (nullptr: the scene root), keeping its world position, rotation and scale.
    void setParent(GameObject* newParent, bool worldPositionStays = true);
    GameObject& createChild(const std::string& childName);
    Scene* scene() const { return scene_; }
    std::string path() const;

    // Transform: local values are stored, world values derived through the parents.
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) { localPosition_ = p; }
    Vec3 localEulerAngles() const { return localEuler_; }
    void setLocalEulerAngles(Vec3 e) { localEuler_ = e; }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) { localScale_ = s; }
    Vec3 position() const;
    void setPosition(Vec3 p);
    Vec3 eulerAngles() const;
    void setEulerAngles(Vec3 e);
    Vec3 lossyScale() const;
    Mat4 localToWorld() const;
    Mat4 localMatrix() const { return Mat4::trs(localPosition_, localEuler_, localScale_); }
    // Turns the object about its own axes by the given Euler angles.
    void rotate(Vec3 eulerDelta);

    // Components
    template <class T, class... Args>
    T& add(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        addComponent(std::move(c));
        return ref;
    }
    Component& addComponent(std::unique_ptr<Component> c);
    template <class T>
    T* get() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getAll() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* getInChildren() const {
        if (auto* t = get<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->getInChildren<T>()) return t;
        return nullptr;
    }
    template <class T>
    T* getInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto* t = o->get<T>()) return t;
        return nullptr;
    }
    // Removes the component at once: it stops receiving anything and is freed at the end of the frame.
    void remove(Component& c);
    template <class T>
    bool remove() {
        if (T* t = get<T>()) {
            remove(*t);
            return true;
        }
        return false;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Sends a handler call to every behaviour of this object that has it. False when none had it.
    bool send(const std::string& handler, std::optional<int> arg = std::nullopt);

    // Destroyed at the end of the frame.
    void destroy();
    bool destroyPending() const { return destroyPending_; }
    // Keeps the object (a root) when another scene is loaded.
    void dontDestroyOnLoad();

    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }

private:
    friend class Scene;
    friend class Engine;
    friend class SceneManager;
    void setLive(bool live);
    void activate();
    void deactivate();
    void destroyComponents();
    std::unique_ptr<GameObject> detachFromParent();
    void setSceneRecursive(Scene* s);

    std::uint64_t id_;
    bool activeSelf_ = true;
    bool live_ = false;
    bool destroyPending_ = false;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Vec3 localPosition_;
    Vec3 localEuler_;
    Vec3 localScale_{1, 1, 1};
};

}  // namespace tt
