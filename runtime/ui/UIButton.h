#pragma once
#include <optional>
#include <string>
#include <vector>

#include "runtime/content/ComponentRegistry.h"
#include "runtime/core/Component.h"
#include "runtime/core/Math.h"

namespace tt {

// One call a button makes when clicked: the handler sent to the target object, with the argument if any.
struct ClickEntry {
    GameObject* target = nullptr;
    std::string handler;
    std::optional<int> arg;
};

// A clickable UI element: pressed and released over its collider, it calls its onClick entries in
// order through GameObject::send. Without a collider of its own it gets a box the size of its UIImage
// (0.2 deep) when it starts.
class UIButton : public Behaviour {
public:
    std::vector<ClickEntry> onClick;
    bool interactable = true;

    void click();
    bool takesPointer() const override { return true; }
    void onPointerDown() override;
    // Releases at the world point of the lifting pointer.
    void onPointerUp() override;
    // Ends a press at a world point: clicks when the press started on this button and ends over its collider.
    void release(Vec3 worldPoint);

protected:
    void start() override;
    void onDisable() override { pressed_ = false; }

private:
    bool pressed_ = false;
};

template <>
struct FieldCodec<ClickEntry> {
    // {"target": "object or path", "handler": "okbtn", "arg": 3}; "arg" may be left out.
    static std::optional<std::string> read(const nlohmann::json& j, ClickEntry& out, ReferenceResolver& r);
};

}  // namespace tt
