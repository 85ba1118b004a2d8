#pragma once

namespace tt {

class ComponentRegistry;
class Engine;

// Adds every runtime system to the engine, in the frame order they need.
void installRuntime(Engine& engine);
// Makes every runtime component type known to scene files.
void registerRuntimeTypes(ComponentRegistry& registry);

}  // namespace tt
