#pragma once

namespace tt {
class GameObject;
}

namespace game {

// Makes a button take taps or not: its tap button and its collider switch together.
void setTappable(tt::GameObject* button, bool on);

}  // namespace game
