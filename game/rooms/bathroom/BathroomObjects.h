#pragma once
#include <string>

#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/render/Sprite.h"

// Small lookups the bathroom's behaviours share: objects by name, sprite alphas and hit tests.
namespace game::bathroom {

// The active object of that name, or nullptr.
inline tt::GameObject* named(const std::string& name) { return tt::engine().find(name); }

inline std::string numbered(const std::string& stem, int n) { return stem + std::to_string(n); }

inline tt::GameObject* childOf(tt::GameObject* object, int index) { return object ? object->child(index) : nullptr; }

inline float alphaOf(const tt::GameObject* object) {
    const tt::Sprite* sprite = object ? object->get<tt::Sprite>() : nullptr;
    return sprite ? sprite->color.a : 0.0f;
}

// White with the given alpha, at once.
inline void setAlpha(tt::GameObject* object, float alpha) {
    if (tt::Sprite* sprite = object ? object->get<tt::Sprite>() : nullptr) sprite->setColor({1, 1, 1, alpha});
}

inline void setAlpha(const std::string& name, float alpha) { setAlpha(named(name), alpha); }

// Inside the sprite's world bounds, edges included, on all three axes: a target off depth 0 is never hit.
inline bool spriteContains(const tt::GameObject* target, tt::Vec3 p) {
    const tt::Sprite* sprite = target ? target->get<tt::Sprite>() : nullptr;
    if (!sprite) return false;
    tt::Bounds b = sprite->worldBounds();
    return p.x >= b.min.x && p.x <= b.max.x && p.y >= b.min.y && p.y <= b.max.y && p.z >= b.min.z && p.z <= b.max.z;
}

}  // namespace game::bathroom
