#pragma once
#include <functional>
#include <string>

#include "runtime/core/Engine.h"

namespace tt {

// The game's view of the app around it: identifier, network reachability, links, quitting, pausing.
// One per engine, made on first use.
class Application : public System {
public:
    using LinkOpener = std::function<void(const std::string& url)>;

    static Application& get();

    // Settings.
    std::string identifier = "com.tidytime.game";
    bool internetReachable = true;

    // Asks the main loop to end after this frame.
    void quit();
    bool quitRequested() const { return quitRequested_; }
    // Random play starts the game again after a quit, as a child reopening it would.
    void clearQuit() { quitRequested_ = false; }

    // Logs the link and hands it to the opener the platform installed (headless has none).
    void openLink(const std::string& url);
    void setLinkOpener(LinkOpener opener) { opener_ = std::move(opener); }

    // The app went to the background (true) or came back (false).
    void setPaused(bool paused);
    // A full-screen ad covers the app (true) or has gone (false), as a real ad's own screen does.
    void setCovered(bool covered);
    // In the background or covered: scaled time and every sound hold meanwhile, and behaviours hear
    // onApplicationPause when this changes (a trip to the background under an ad changes nothing).
    bool paused() const { return paused_; }

private:
    void updatePaused();
    bool quitRequested_ = false;
    bool background_ = false;
    bool covered_ = false;
    bool paused_ = false;
    LinkOpener opener_;
};

}  // namespace tt
