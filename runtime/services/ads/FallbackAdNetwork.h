/*
 * Sets out the calls to the fallback ad network and the answers it gives. initialize(), load() and
 * show() return nothing; each takes a listener through which the result arrives. Load and show
 * answers repeat the placement id, so one listener can serve several placements.
 */
#pragma once
#include <memory>
#include <string>

namespace tt::ads {

// A skipped ad also ends in onShowComplete(), so code that grants a reward has to look at this
// state.
enum class ShowCompletionState { Skipped, Completed, Unknown };

class FallbackInitListener {
public:
    virtual ~FallbackInitListener() = default;
    virtual void onInitializationComplete() = 0;
    virtual void onInitializationFailed(const std::string& message) = 0;
};

class FallbackLoadListener {
public:
    virtual ~FallbackLoadListener() = default;
    virtual void onAdLoaded(const std::string& placementId) = 0;
    virtual void onAdFailedToLoad(const std::string& placementId, const std::string& message) = 0;
};

class FallbackShowListener {
public:
    virtual ~FallbackShowListener() = default;
    virtual void onShowFailure(const std::string& placementId, const std::string& message) = 0;
    virtual void onShowStart(const std::string& placementId) = 0;
    virtual void onShowClick(const std::string& placementId) = 0;
    virtual void onShowComplete(const std::string& placementId, ShowCompletionState state) = 0;
};

// The fallback ad network: placements loaded and shown by id. Listeners are kept until they have answered.
class FallbackAdNetwork {
public:
    virtual ~FallbackAdNetwork() = default;
    virtual bool isInitialized() const = 0;
    virtual bool isSupported() const = 0;
    // Shared ownership lets the network keep the listener alive after the caller has dropped its
    // own pointer.
    virtual void initialize(const std::string& gameId, bool testMode, std::shared_ptr<FallbackInitListener> listener) = 0;
    virtual void load(const std::string& placementId, std::shared_ptr<FallbackLoadListener> listener) = 0;
    virtual void show(const std::string& placementId, std::shared_ptr<FallbackShowListener> listener) = 0;
};

}  // namespace tt::ads
