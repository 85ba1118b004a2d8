#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace tt::ads {

// How the simulated ad networks behave. Every field may be changed while they run; later loads,
// shows and consent requests follow the new values.
struct SimulatedAdSettings {
    float fill = 1;           // share of loads that bring an ad, 0..1
    float latency = 0.5f;     // real seconds before a load, an initialisation or a consent answer
    bool reachable = true;    // the ad servers answer; otherwise loads fail with a network error
    std::string loadError;    // non-empty: loads fail with this text (those of failingUnits, or all when it is empty)
    std::vector<std::string> failingUnits;
    std::string showError;    // non-empty: full-screen ads fail to show with this text
    bool fallbackSupported = true;
    std::string consentError; // non-empty: gathering consent fails with this text
    // Folder of the remembered consent answer; empty: "ad-consent" beside the shared preferences.
    std::filesystem::path consentFolder;
    std::uint32_t seed = 1;   // of the fill draws, apart from the game's own random source

    // The settings the app makes the simulation with when it is asked for one.
    static SimulatedAdSettings& defaults();
    // Reads the keys given in j over `out`; the text of the first problem, if any.
    static std::optional<std::string> read(const nlohmann::json& j, SimulatedAdSettings& out);
};

}  // namespace tt::ads
