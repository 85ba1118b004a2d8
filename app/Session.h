#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/App.h"
#include "runtime/content/SceneFileSource.h"
#include "runtime/core/Engine.h"

namespace tt {
class Platform;
}

namespace app {

// The ad networks the game talks to: none, as players get it, or the simulation (tests and demos).
enum class AdNetworks { None, Simulated };
// "none" or "simulated", as the command line's --ads and the page's ?ads= name them.
std::optional<AdNetworks> adNetworksNamed(const std::string& name);

// What every scene needs before the first one: the game's behaviours (and a test build's) known to
// scene files, and the picture sizes that colliders are fitted to.
void registerGame(const std::filesystem::path& assets, const Extras& extras);
// The sorting layers and the ad settings of the asset tree.
void loadSettings(const std::filesystem::path& assets);
// Links the game may open: the web, and the store scheme of the ad settings.
std::vector<std::string> allowedLinkPrefixes();

// One game on one platform: the engine with every system, the scenes of the content roots, sound
// and links through the platform, and the ad networks. The platform outlives it (sounds still
// playing stop on it).
class Session {
public:
    Session(tt::Platform& platform, const std::vector<std::filesystem::path>& contentRoots, std::uint32_t seed,
            AdNetworks ads);
    tt::Engine& engine() { return engine_; }
    // Loads `scene`, or the first scene of the build order when it is empty; false when it cannot.
    bool start(const std::string& scene);

private:
    tt::Engine engine_;
    tt::SceneFileSource scenes_;
};

}  // namespace app
