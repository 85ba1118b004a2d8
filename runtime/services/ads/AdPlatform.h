#pragma once
#include <memory>

#include "runtime/core/Engine.h"
#include "runtime/services/ads/ConsentFacility.h"
#include "runtime/services/ads/FallbackAdNetwork.h"
#include "runtime/services/ads/PrimaryAdNetwork.h"

namespace tt::ads {

// The ad networks and the consent facility the game talks to, one set per engine.
class AdPlatform : public System {
public:
    // The engine's platform; when none was installed, no ad network (installNoAdNetwork).
    static AdPlatform& get();
    // The engine's platform as it stands, installed or not.
    static AdPlatform& of(Engine& engine);

    void install(std::unique_ptr<PrimaryAdNetwork> primary, std::unique_ptr<FallbackAdNetwork> fallback,
                 std::unique_ptr<ConsentFacility> consent);
    bool installed() const { return primary_ && fallback_ && consent_; }

    PrimaryAdNetwork& primary() { return *primary_; }
    FallbackAdNetwork& fallback() { return *fallback_; }
    ConsentFacility& consent() { return *consent_; }

private:
    std::unique_ptr<PrimaryAdNetwork> primary_;
    std::unique_ptr<FallbackAdNetwork> fallback_;
    std::unique_ptr<ConsentFacility> consent_;
};

}  // namespace tt::ads
