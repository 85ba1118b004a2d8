/*
 * Merges two reasons to pause, background and covered, into one state, and keeps the quit request
 * and the link opener.
 */
#include "runtime/services/Application.h"

#include "runtime/core/Log.h"

namespace tt {

Application& Application::get() {
    if (auto* app = engine().system<Application>()) return *app;
    return static_cast<Application&>(engine().addSystem(Phase::Audio, std::make_unique<Application>()));
}

void Application::quit() {
    Log::info("application quit");
    quitRequested_ = true;
}

void Application::openLink(const std::string& url) {
    Log::info("open link: " + url);
    if (opener_) opener_(url);
}

void Application::setPaused(bool paused) {
    background_ = paused;
    updatePaused();
}

void Application::setCovered(bool covered) {
    covered_ = covered;
    updatePaused();
}

void Application::updatePaused() {
    const bool paused = background_ || covered_;
    // Coming back from the background while still covered stops here; the pause ends only once
    // both flags are false.
    if (paused == paused_) return;
    paused_ = paused;
    // Set before the notification, so behaviours that hear it already find the new value.
    engine().time().appPaused = paused;
    engine().notifyApplicationPause(paused);
}

}  // namespace tt
