#pragma once
#include <string>

#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "game/rooms/common/RoomHelpers.h"
#include "runtime/core/Names.h"

// Small lookups the kitchen's behaviours share: objects by name.
namespace game::kitchen {

// The active object of that declared name, or nullptr.
inline tt::GameObject* named(const tt::ObjectName& name) { return name.find(); }

using game::setAlpha;

// White with the given alpha, at once.
inline void setAlpha(const tt::ObjectName& name, float alpha) { setAlpha(named(name), alpha); }

}  // namespace game::kitchen
