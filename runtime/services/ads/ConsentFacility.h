#pragma once
#include <functional>
#include <optional>
#include <string>

namespace tt::ads {

// Asks whoever must agree before ads may be requested, and remembers the answer.
class ConsentFacility {
public:
    virtual ~ConsentFacility() = default;
    // Ads may be requested now.
    virtual bool canRequestAds() const = 0;
    // Gathers consent, showing the consent form when one is needed, then calls done once:
    // with an error text when gathering failed, with nothing otherwise.
    virtual void gatherConsent(std::function<void(std::optional<std::string> error)> done) = 0;
    // Forgets the answer, so the next gathering asks again (a parent changing their mind).
    virtual void forgetAnswer() = 0;
};

}  // namespace tt::ads
