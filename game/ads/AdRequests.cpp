#include "game/ads/AdRequests.h"

#include "runtime/core/Log.h"

namespace game::ads {

// No ad manager is built into the game yet, so the requests are only noted in the log.
void ShowInterstitial() { tt::Log::info("ad request: interstitial (no ad manager)"); }
void ShowBanner() { tt::Log::info("ad request: banner (no ad manager)"); }
void HideBanner() { tt::Log::info("ad request: hide banner (no ad manager)"); }

}  // namespace game::ads
