#pragma once
#include <string>

#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/render/Sprite.h"

// Small lookups the laundry's behaviours share: objects by name and sprite alphas.
namespace game::laundry {

// The active object of that name, or nullptr.
inline tt::GameObject* named(const std::string& name) { return tt::engine().find(name); }

inline std::string numbered(const std::string& stem, int n) { return stem + std::to_string(n); }

// White with the given alpha, at once.
inline void setAlpha(tt::GameObject* object, float alpha) {
    if (tt::Sprite* sprite = object ? object->get<tt::Sprite>() : nullptr) sprite->setColor({1, 1, 1, alpha});
}

inline void setAlpha(tt::Sprite* sprite, float alpha) {
    if (sprite) sprite->setColor({1, 1, 1, alpha});
}

inline tt::GameObject* childOf(tt::GameObject* object, int index) { return object ? object->child(index) : nullptr; }

inline void setOrder(tt::GameObject& object, int order) {
    if (auto* sprite = object.get<tt::Sprite>()) sprite->sortingOrder = order;
}

}  // namespace game::laundry
