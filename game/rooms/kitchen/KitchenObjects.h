#pragma once
#include <string>

#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Names.h"
#include "runtime/render/Sprite.h"

// Small lookups the kitchen's behaviours share: objects by name and sprite alphas.
namespace game::kitchen {

// The active object of that declared name, or nullptr.
inline tt::GameObject* named(const tt::ObjectName& name) { return name.find(); }

inline float alphaOf(const tt::GameObject* object) {
    const tt::Sprite* sprite = object ? object->get<tt::Sprite>() : nullptr;
    return sprite ? sprite->color.a : 0.0f;
}

// White with the given alpha, at once.
inline void setAlpha(tt::GameObject* object, float alpha) {
    if (tt::Sprite* sprite = object ? object->get<tt::Sprite>() : nullptr) sprite->setColor({1, 1, 1, alpha});
}

inline void setAlpha(const tt::ObjectName& name, float alpha) { setAlpha(named(name), alpha); }

inline tt::GameObject* childOf(tt::GameObject* object, int index) { return object ? object->child(index) : nullptr; }

}  // namespace game::kitchen
