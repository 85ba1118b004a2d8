#pragma once

namespace tt {
class ComponentRegistry;
}

namespace game {
// Makes every game behaviour known to scene files by its type name.
void registerGameTypes(tt::ComponentRegistry& registry);
}  // namespace game
