/*
 * Finds or adds the engine's one ad platform, and get() fills it with the no-network set when
 * nothing is installed.
 */
#include "runtime/services/ads/AdPlatform.h"

#include "runtime/services/ads/NoAdNetwork.h"

namespace tt::ads {

AdPlatform& AdPlatform::of(Engine& engine) {
    if (auto* platform = engine.system<AdPlatform>()) return *platform;
    return static_cast<AdPlatform&>(engine.addSystem(Phase::Audio, std::make_unique<AdPlatform>()));
}

AdPlatform& AdPlatform::get() {
    AdPlatform& platform = of(engine());
    // installNoAdNetwork() itself calls of(), so this check belongs here; inside of() it would
    // recurse without end.
    if (!platform.installed()) installNoAdNetwork(engine());
    return platform;
}

void AdPlatform::install(std::unique_ptr<PrimaryAdNetwork> primary, std::unique_ptr<FallbackAdNetwork> fallback,
                         std::unique_ptr<ConsentFacility> consent) {
    primary_ = std::move(primary);
    fallback_ = std::move(fallback);
    consent_ = std::move(consent);
}

}  // namespace tt::ads
