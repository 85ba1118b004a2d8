/*
 * Turns the ad settings file into the shared AdSettings object and decides which store and web
 * links may be opened. A table maps each JSON key to a small reader that checks the value's type
 * and writes one member, or returns the text of a problem. readAdSettings walks the file's keys
 * through that table, logs what is wrong and goes on, so one bad entry does not cost the others.
 * It should run before an ad manager takes its copy of the shared settings.
 */
#include "game/ads/AdSettings.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <iterator>
#include <map>
#include <optional>

#include <nlohmann/json.hpp>

#include "runtime/core/Log.h"
#include "runtime/filesystem/FileSystem.h"
#include "runtime/services/ads/SimulatedAdSettings.h"

namespace game {
namespace {

using tt::ads::AdPosition;
using Reader = std::function<std::optional<std::string>(const nlohmann::json&, AdSettings&)>;

// Makes a reader for one string member. The member pointer is captured, so one function serves
// many keys, and a value of the wrong type leaves the member untouched.
Reader text(std::string AdSettings::*member) {
    return [member](const nlohmann::json& j, AdSettings& s) -> std::optional<std::string> {
        if (!j.is_string()) return "expected a string";
        s.*member = j.get<std::string>();
        return std::nullopt;
    };
}

// Accepts only JSON true and false: 1 or "true" gives the problem text and keeps the old value.
Reader flag(bool AdSettings::*member) {
    return [member](const nlohmann::json& j, AdSettings& s) -> std::optional<std::string> {
        if (!j.is_boolean()) return "expected true or false";
        s.*member = j.get<bool>();
        return std::nullopt;
    };
}

// Makes a reader for a member with a fixed set of named values. The names are copied into the
// reader, so a temporary map may be passed in.
template <class E>
Reader choice(E AdSettings::*member, std::map<std::string, E> names) {
    return [member, names](const nlohmann::json& j, AdSettings& s) -> std::optional<std::string> {
        // A value that is not a string takes the same path as an unknown name, so both get the
        // list of accepted names.
        auto it = j.is_string() ? names.find(j.get<std::string>()) : names.end();
        if (it == names.end()) {
            std::string all;
            // The map is sorted by name, so for kStatuses the message ends in "Hide", "Show". The
            // first name gets just a quote before it, later ones a comma as well.
            for (const auto& [name, value] : names) all += (all.empty() ? "\"" : ", \"") + name + "\"";
            return "expected one of " + all;
        }
        s.*member = it->second;
        return std::nullopt;
    };
}

const std::map<std::string, AdPosition> kPositions = {
    {"top", AdPosition::Top},           {"bottom", AdPosition::Bottom},
    {"top-left", AdPosition::TopLeft},  {"top-right", AdPosition::TopRight},
    {"bottom-left", AdPosition::BottomLeft}, {"bottom-right", AdPosition::BottomRight},
    {"center", AdPosition::Center},
};
const std::map<std::string, BannerStatus> kStatuses = {{"Show", BannerStatus::Show}, {"Hide", BannerStatus::Hide}};

// Built on the first call and kept. The readers copy kPositions and kStatuses at that moment, so
// those maps must already be constructed.
const std::map<std::string, Reader>& readers() {
    static const std::map<std::string, Reader> all = {
        {"PackageName", text(&AdSettings::PackageName)},
        {"TestMode", flag(&AdSettings::TestMode)},
        {"FallbackIdAndroid", text(&AdSettings::FallbackIdAndroid)},
        {"RewardedPlacementId", text(&AdSettings::RewardedPlacementId)},
        {"InterstitialPlacementId", text(&AdSettings::InterstitialPlacementId)},
        {"_bannerType", choice(&AdSettings::_bannerType, {{"Banner", AdSizes::Banner}, {"SmartBanner", AdSizes::SmartBanner}})},
        {"_bannerPosition", choice(&AdSettings::_bannerPosition, kPositions)},
        {"statusOfBanner", choice(&AdSettings::statusOfBanner, kStatuses)},
        {"_customBannerPosition", choice(&AdSettings::_customBannerPosition, kPositions)},
        {"statusOfCustomBanner", choice(&AdSettings::statusOfCustomBanner, kStatuses)},
        {"Main_Banner", text(&AdSettings::Main_Banner)},
        {"Main_Custom_Banner", text(&AdSettings::Main_Custom_Banner)},
        {"Main_Interstitial1", text(&AdSettings::Main_Interstitial1)},
        {"Main_Interstitial2", text(&AdSettings::Main_Interstitial2)},
        {"Main_Interstitial3", text(&AdSettings::Main_Interstitial3)},
        {"Main_Rewarded", text(&AdSettings::Main_Rewarded)},
        {"AppOpenRequired", flag(&AdSettings::AppOpenRequired)},
        {"MainAppOpen", text(&AdSettings::MainAppOpen)},
        {"StoreScheme", text(&AdSettings::StoreScheme)},
        {"StoreLinkPrefix", text(&AdSettings::StoreLinkPrefix)},
    };
    return all;
}

// Letters, digits, dots and underscores pass: "com.example.app" is accepted, "a&b" and "" are not.
// Without this, the name could add a further parameter to the store link. The cast matters because
// std::isalnum is undefined for negative char values.
bool packageName(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '_') return false;
    return true;
}

}  // namespace

AdSettings& AdSettings::shared() {
    static AdSettings settings;
    return settings;
}

bool readAdSettings(const std::filesystem::path& file) {
    const std::string name = file.string();
    std::optional<std::string> text = tt::files::read(file);
    if (!text) {
        tt::Log::error("ad settings " + name + ": cannot be read; the ads run with their built-in settings");
        return false;
    }
    // With exceptions turned off, malformed text gives a discarded value, which is not an object.
    // The test below thus catches both broken JSON and a valid value of another kind.
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (!j.is_object()) {
        tt::Log::error("ad settings " + name + ": expected a JSON object; the ads run with their built-in settings");
        return false;
    }
    bool clean = true;
    // Logs and marks the result but does not stop the loop, so one run reports the problems of the
    // whole file.
    auto problem = [&](const std::string& key, const std::string& what) {
        tt::Log::error("ad settings " + name + ": \"" + key + "\": " + what);
        clean = false;
    };
    for (const auto& [key, value] : j.items()) {
        // This object goes to the simulated networks' defaults instead of AdSettings, so it is
        // taken out before the table lookup, which would call it unknown.
        if (key == "simulation") {
            if (auto err = tt::ads::SimulatedAdSettings::read(value, tt::ads::SimulatedAdSettings::defaults())) problem(key, *err);
            continue;
        }
        auto it = readers().find(key);
        if (it == readers().end())
            problem(key, "unknown setting");
        else if (auto err = it->second(value, AdSettings::shared()))
            problem(key, *err);
    }
    // Checked after the loop, so it covers the final value whether it came from the file or from
    // the default.
    if (!storeSchemeAccepted(AdSettings::shared().StoreScheme)) {
        problem("StoreScheme", "\"" + AdSettings::shared().StoreScheme +
                                   "\" is not a store scheme (letters only, not a local one); store links stay closed");
        // An empty scheme is refused by storeSchemeAccepted, so from here on linkAllowed accepts
        // https links alone.
        AdSettings::shared().StoreScheme.clear();
    }
    return clean;
}

// Letters only, and none of the schemes that open something on this machine or run code.
bool storeSchemeAccepted(const std::string& scheme) {
    if (scheme.empty()) return false;
    // Compared in lower case, so "File" is refused just like "file".
    std::string lower;
    for (char c : scheme) {
        if (!std::isalpha(static_cast<unsigned char>(c))) return false;
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    static const char* const kLocal[] = {"file", "data", "javascript", "vbscript", "about", "blob", "filesystem",
                                         "content", "resource", "chrome", "jar"};
    return std::none_of(std::begin(kLocal), std::end(kLocal), [&](const char* local) { return lower == local; });
}

bool linkAllowed(const std::string& url, const AdSettings& settings) {
    auto startsWith = [&](const std::string& prefix) { return url.rfind(prefix, 0) == 0 && url.size() > prefix.size(); };
    return startsWith("https://") || (storeSchemeAccepted(settings.StoreScheme) && startsWith(settings.StoreScheme + "://"));
}

// Joins prefix and name without judging the prefix; the caller checks the finished link with
// linkAllowed.
std::string storeLink(const AdSettings& settings) {
    return packageName(settings.PackageName) ? settings.StoreLinkPrefix + settings.PackageName : "";
}

}  // namespace game
