/*
 * Passes each request to the answerer set at the moment of the call; with none, hasAdNetwork
 * answers false, so callers need no null check.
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

bool hasAdNetwork() { return AdRequests::answerer && AdRequests::answerer->hasAdNetwork(); }

void askConsentAgain() {
    if (AdRequests::answerer) AdRequests::answerer->askConsentAgain();
}

}  // namespace game::ads
