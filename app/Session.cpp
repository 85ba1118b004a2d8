/*
 * Shared start-up for the desktop and browser programs. The free functions fill process-wide
 * objects (component registry, image library, sorting layers, ad settings), and a Session then
 * joins an engine to one platform. Both programs call registerGame, loadSettings and
 * allowedLinkPrefixes in that order, then construct the Session and call start, which loads the
 * first scene.
 */
#include "app/Session.h"

#include "game/GameTypes.h"
#include "game/ads/AdSettings.h"
#include "game/shell/parents/ParentSettings.h"
#include "runtime/Runtime.h"
#include "runtime/audio/AudioSystem.h"
#include "runtime/content/ComponentRegistry.h"
#include "runtime/platform/Platform.h"
#include "runtime/render/ImageLibrary.h"
#include "runtime/render/SortingLayers.h"
#include "runtime/services/Application.h"
#include "runtime/services/ads/NoAdNetwork.h"
#include "runtime/services/ads/SimulatedNetworks.h"

namespace app {
namespace {

// The scenes in build order: the game starts at the first one that exists.
const std::vector<std::string> kBuildOrder = {"Splash", "MainMenu", "KitchenScene", "Smoke"};

}  // namespace

std::optional<AdNetworks> adNetworksNamed(const std::string& name) {
    if (name == "none") return AdNetworks::None;
    if (name == "simulated") return AdNetworks::Simulated;
    return std::nullopt;
}

void registerGame(const std::filesystem::path& assets, const Extras& extras) {
    tt::ComponentRegistry& registry = tt::ComponentRegistry::instance();
    tt::registerRuntimeTypes(registry);
    game::registerGameTypes(registry);
    // Added last, on top of the runtime's and the game's types. An empty std::function throws when
    // called, hence the test.
    if (extras.types) extras.types(registry);
    tt::ImageLibrary::instance().load(assets.string());
}

void loadSettings(const std::filesystem::path& assets) {
    tt::SortingLayers::instance().load((assets / "sorting_layers.json").string());
    game::readAdSettings(assets / "content" / "game" / "ads" / "AdSettings.json");
}

std::vector<std::string> allowedLinkPrefixes() {
    std::vector<std::string> prefixes{"https://"};
    if (game::storeSchemeAccepted(game::AdSettings::shared().StoreScheme))
        prefixes.push_back(game::AdSettings::shared().StoreScheme + "://");
    return prefixes;
}

Session::Session(tt::Platform& platform, const std::vector<std::filesystem::path>& contentRoots, std::uint32_t seed,
                 AdNetworks ads)
    : scenes_(contentRoots) {
    // Seeded before the systems are installed and any scene loads, so their draws from this
    // generator follow from the seed.
    engine_.random().seed(seed);
    tt::installRuntime(engine_);
    engine_.scenes().setSource(&scenes_);
    tt::AudioSystem::of(engine_).setBackend(&platform.audio());
    game::parents::applyVolumes();
    tt::Application::get().setLinkOpener([p = &platform](const std::string& url) { p->openLink(url); });
    if (ads == AdNetworks::Simulated)
        tt::ads::installSimulatedAds(engine_, tt::ads::SimulatedAdSettings::defaults());
    else
        tt::ads::installNoAdNetwork(engine_);
}

bool Session::start(const std::string& scene) {
    if (!scene.empty()) return engine_.scenes().loadNow(scene);
    // Only the first name that exists is tried: if it fails to load, that failure is returned and
    // later names are not attempted.
    for (const auto& name : kBuildOrder)
        if (scenes_.has(name)) return engine_.scenes().loadNow(name);
    return engine_.scenes().loadNow("");
}

}  // namespace app
