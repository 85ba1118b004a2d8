/*
 * Forwards each ad request to the current answerer, read afresh on every call, so it may change
 * between requests.
 */
#include "game/shell/AdRequests.h"

namespace game::ads {

void ShowInterstitial() {
    if (AdRequests::answerer) AdRequests::answerer->ShowInterstitial();
}

void ShowBanner() {
    if (AdRequests::answerer) AdRequests::answerer->ShowBanner();
}

void HideBanner() {
    if (AdRequests::answerer) AdRequests::answerer->HideBanner();
}

}  // namespace game::ads
