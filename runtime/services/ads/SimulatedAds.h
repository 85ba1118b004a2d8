#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "runtime/core/Engine.h"
#include "runtime/services/Preferences.h"
#include "runtime/services/ads/AdTypes.h"
#include "runtime/services/ads/SimulatedAdSettings.h"

namespace tt::ads {

// The world behind the simulated networks: their clock, their fill draws, their screens and the
// consent answer they remember. Answers wait in the frame loop, so every one arrives on the main thread.
class SimulatedAds : public System {
public:
    explicit SimulatedAds(SimulatedAdSettings settings) : settings(std::move(settings)), rng_(this->settings.seed) {}
    static SimulatedAds* of(Engine& engine) { return engine.system<SimulatedAds>(); }

    SimulatedAdSettings settings;

    void frame() override;
    void objectDestroyed(GameObject& object) override;

    // Runs fn after `seconds` of real time, and never in the frame it was asked for.
    void after(float seconds, std::function<void()> fn);
    void afterLatency(std::function<void()> fn) { after(settings.latency, std::move(fn)); }
    // What a load of this ad unit or placement gets now: an error, or nothing when an ad comes.
    std::optional<AdError> loadOutcome(const std::string& unit);
    // The settings let the ad servers answer and the device is online.
    bool serversReachable() const;

    // The full-screen card. False when another card is up; onClosed runs when the child closes it
    // (its X or the back key). The app is paused while it is up.
    bool openCard(const std::string& text, std::function<void()> onClosed);
    bool cardShowing() const;
    // Closes the card, as its X does.
    void closeCard();

    // Shows the grown-up's question behind its grown-up gate; answered runs with the answer when a
    // button is pressed, or with none when the gate was failed (a child's tap): nothing is kept then,
    // and the question comes again next time.
    void askConsent(std::function<void(std::optional<bool> yes)> answered);
    bool consentDialogShowing() const;
    void answerConsent(std::optional<bool> yes);
    // Where the grown-up's answer is kept, apart from the game's preferences.
    Preferences& consentStore();

    // A banner strip, built hidden; objects the simulation made are only touched while they live.
    GameObject& createStrip(AdSize size, AdPosition position);
    bool alive(const GameObject* object) const { return object && objects_.count(object) != 0; }

private:
    struct Timer {
        double due;
        std::uint64_t order;
        std::int64_t askedInFrame;
        std::function<void()> fn;
    };
    GameObject& keep(GameObject& root);
    GameObject& card();
    GameObject& dialog();

    std::vector<Timer> timers_;
    std::uint64_t nextOrder_ = 0;
    std::mt19937 rng_;
    std::set<const GameObject*> objects_;
    GameObject* card_ = nullptr;
    GameObject* dialog_ = nullptr;
    std::function<void()> onCardClosed_;
    std::vector<std::function<void(std::optional<bool>)>> waitingForConsent_;
    std::unique_ptr<Preferences> consentStore_;
    std::filesystem::path consentStoreFolder_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // for the back-key taker
};

}  // namespace tt::ads
