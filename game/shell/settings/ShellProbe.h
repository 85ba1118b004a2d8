#pragma once
#include "runtime/automation/GameProbe.h"

namespace game {

// The shell as random play and chaos runs see it: the settings gear, the home popup and the menu.
tt::GameProbe shellProbe();

}  // namespace game
