#include "game/GameTypes.h"

#include "runtime/content/ComponentRegistry.h"

namespace game {

void registerGameTypes(tt::ComponentRegistry&) {}

}  // namespace game
