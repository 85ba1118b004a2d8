#pragma once

namespace game {

// What screens and rooms ask of the ad manager. The ad manager sits above the shell and answers while
// it lives; without one in the run (a scene started directly, as scripts do), every request does
// nothing.
class AdRequests {
public:
    virtual void ShowInterstitial() = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    // An ad network is configured, so there is a consent answer a grown-up may want to change. A
    // manager that does not say so has none.
    virtual bool hasAdNetwork() const { return false; }
    // Asks the consent question again.
    virtual void askConsentAgain() {}

    static inline AdRequests* answerer = nullptr;

protected:
    ~AdRequests() = default;
};

namespace ads {

void ShowInterstitial();
void ShowBanner();
void HideBanner();
bool hasAdNetwork();
void askConsentAgain();

}  // namespace ads
}  // namespace game
