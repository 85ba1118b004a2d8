#pragma once
#include <filesystem>
#include <string>

#include "runtime/services/ads/AdTypes.h"

namespace game {

enum class AdSizes { Banner, SmartBanner };
enum class BannerStatus { Show = 0, Hide = 1 };

// What the ad manager is configured with. The game reads them from game/ads/AdSettings.json;
// these defaults are the simulation's own ad units.
struct AdSettings {
    std::string PackageName;
    bool TestMode = false;
    std::string FallbackIdAndroid = "sim-game";
    std::string RewardedPlacementId = "Rewarded_Android";
    std::string InterstitialPlacementId = "Interstitial_Android";
    AdSizes _bannerType = AdSizes::Banner;
    tt::ads::AdPosition _bannerPosition = tt::ads::AdPosition::Top;
    BannerStatus statusOfBanner = BannerStatus::Show;
    tt::ads::AdPosition _customBannerPosition = tt::ads::AdPosition::Top;
    BannerStatus statusOfCustomBanner = BannerStatus::Show;
    std::string Main_Banner = "sim/banner";
    std::string Main_Custom_Banner = "sim/banner";
    std::string Main_Interstitial1 = "sim/interstitial";
    std::string Main_Interstitial2 = "sim/interstitial";
    std::string Main_Interstitial3 = "sim/interstitial";
    std::string Main_Rewarded = "sim/rewarded";
    bool AppOpenRequired = false;
    std::string MainAppOpen = "sim/app-open";
    // The store application's link scheme, and the prefix the package name is appended to.
    std::string StoreScheme = "market";
    std::string StoreLinkPrefix = "market://details?id=";

    // The settings a new ad manager takes: the defaults until readAdSettings replaced them.
    static AdSettings& shared();
};

// Reads the settings file into AdSettings::shared(), and its "simulation" object into the simulated
// networks' defaults. Each problem is logged with the file's name; what could not be read keeps its
// value. False when there was any problem.
bool readAdSettings(const std::filesystem::path& file);

// Only links of the https scheme or of the configured store scheme may be opened.
bool linkAllowed(const std::string& url, const AdSettings& settings);
// A store scheme may open the store app: letters only, and not a scheme of this machine (file, data,
// javascript, ...).
bool storeSchemeAccepted(const std::string& scheme);
// The store link for the package, or "" when the package name is not a plain package name.
std::string storeLink(const AdSettings& settings);

}  // namespace game
