#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "runtime/core/Engine.h"

namespace tt::ads {

// No ad network configured: what a player's game runs on. Consent needs no form and never lets ads
// be requested, so the ad manager initialises nothing and shows nothing. Whatever is asked of the
// networks anyway fails, in a later frame, as a real network's answer comes.
class NoAdNetwork : public System {
public:
    static constexpr const char* kMessage = "No ad network is configured.";
    static NoAdNetwork* of(Engine& engine) { return engine.system<NoAdNetwork>(); }

    void frame() override;
    // Runs fn in a later frame than the one it was asked in.
    void later(std::function<void()> fn);

private:
    struct Answer {
        std::int64_t askedInFrame;
        std::function<void()> fn;
    };
    std::vector<Answer> answers_;
};

// Installs the networks and consent facility of no ad network as the engine's ad platform.
void installNoAdNetwork(Engine& engine);

}  // namespace tt::ads
