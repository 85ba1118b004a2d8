#pragma once
#include <string>

#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "game/rooms/common/RoomHelpers.h"

// Small lookups the kitchen's behaviours share: objects by name.
namespace game::kitchen {

// The active object of that name, or nullptr.
inline tt::GameObject* named(const std::string& name) { return tt::engine().find(name); }

inline std::string numbered(const std::string& stem, int n) { return stem + std::to_string(n); }

using game::setAlpha;

// White with the given alpha, at once.
inline void setAlpha(const std::string& name, float alpha) { setAlpha(named(name), alpha); }

}  // namespace game::kitchen
