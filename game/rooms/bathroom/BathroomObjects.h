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

using game::spriteContains;

}  // namespace game::bathroom
