#pragma once
#include "game/rooms/common/RoomHelpers.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Names.h"
#include "runtime/render/Sprite.h"

// Small lookups the bathroom's behaviours share.
namespace game::bathroom {

// The active object of that declared name, or nullptr.
inline tt::GameObject* named(const tt::ObjectName& name) { return name.find(); }

using game::setAlpha;

// White with the given alpha, at once.
inline void setAlpha(const tt::ObjectName& name, float alpha) { setAlpha(named(name), alpha); }

// Inside the sprite's world bounds, edges included, on all three axes: a target off depth 0 is never hit.
inline bool spriteContains(const tt::GameObject* target, tt::Vec3 p) {
    const tt::Sprite* sprite = target ? target->get<tt::Sprite>() : nullptr;
    if (!sprite) return false;
    tt::Bounds b = sprite->worldBounds();
    return p.x >= b.min.x && p.x <= b.max.x && p.y >= b.min.y && p.y <= b.max.y && p.z >= b.min.z && p.z <= b.max.z;
}

}  // namespace game::bathroom
