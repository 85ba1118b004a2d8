#pragma once
#include <string>
#include <vector>

namespace tt::ads {

// Why an ad did not load or show.
struct AdError {
    std::string message;
};

// What every load sends along; the game asks for nothing special.
struct AdRequest {};

// Settings sent with every request of the primary network.
struct RequestConfiguration {
    bool tagForChildDirectedTreatment = false;
    std::vector<std::string> testDeviceIds;
};

// Banner sizes: standard (320 x 50), as wide as the screen, medium rectangle (300 x 250).
enum class AdSize { Banner, SmartBanner, MediumRectangle };

// Where a banner sits on the screen.
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

// What an ad earned, as the network reports it.
struct AdValue {
    long long valueMicros = 0;
    std::string currencyCode;
};

// The reward a rewarded ad grants when watched.
struct Reward {
    std::string type;
    double amount = 0;
};

}  // namespace tt::ads
