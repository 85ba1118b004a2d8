#pragma once

// What screens and rooms ask of the ad manager. Without an ad manager in the run (a scene started
// directly, as scripts do), every request does nothing.
namespace game::ads {

void ShowInterstitial();
void ShowBanner();
void HideBanner();

}  // namespace game::ads
