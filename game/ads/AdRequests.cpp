/*
 * Forwards each request to the current ad manager, testing the pointer every time because a
 * destroyed manager resets it to null.
 */
#include "game/ads/AdRequests.h"

#include "game/ads/MobAdsNetwork.h"

namespace game::ads {

void ShowInterstitial() {
    if (MobAdsNetwork::instance) MobAdsNetwork::instance->ShowInterstitial();
}

void ShowBanner() {
    if (MobAdsNetwork::instance) MobAdsNetwork::instance->ShowBanner();
}

void HideBanner() {
    if (MobAdsNetwork::instance) MobAdsNetwork::instance->HideBanner();
}

}  // namespace game::ads
