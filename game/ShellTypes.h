#pragma once

namespace tt {
class ComponentRegistry;
}

namespace game {
// Makes the shell's screens known to scene files: main menu, exit dialog, selection screen, settings
// panel, home confirmation and the music keeper.
void registerShellScreenTypes(tt::ComponentRegistry& registry);
}  // namespace game
