#pragma once
#include <optional>
#include <string>

#include "runtime/core/Math.h"

namespace tt {

class GameObject;

// How scripts and the browser test see an object: found by name or path (an active one first), the
// point a finger aims at, and whether a finger can press it now.
GameObject* findByName(const std::string& nameOrPath);
// Its collider's centre, else its position.
Vec3 centreOf(const GameObject& o);
// Why the object cannot be pressed now ("none", "inactive", ...); nullopt when it can.
std::optional<std::string> notPressable(const GameObject* o);

}  // namespace tt
