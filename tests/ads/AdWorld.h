/*
 * Gives ad tests a complete engine they drive by hand, with scenes built in code and simulated
 * ads. The fixture installs the runtime, points preferences and consent at a scratch folder and
 * resets state shared between tests. A test then adjusts `sim`, installs the simulation, starts at
 * the splash scene and steps frames. Input helpers feed the pointer and step the engine, so
 * presses travel through the usual routing to the buttons.
 */
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include <unistd.h>

#include "game/ads/AdSettings.h"
#include "game/ads/MobAdsNetwork.h"
#include "game/shell/LoadingScreen.h"
#include "runtime/Runtime.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"
#include "runtime/input/Input.h"
#include "runtime/input/PointerRouter.h"
#include "runtime/physics/Collider.h"
#include "runtime/render/Camera.h"
#include "runtime/services/Application.h"
#include "runtime/services/Preferences.h"
#include "runtime/services/ads/AdPlatform.h"
#include "runtime/services/ads/SimulatedAds.h"
#include "runtime/services/ads/SimulatedNetworks.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/UIButton.h"
#include "runtime/ui/UIText.h"

namespace adtest {

using namespace tt;

// A folder of its own for each test, removed afterwards.
class ScratchFolder {
public:
    ScratchFolder() {
        static int n = 0;
        // The process id separates test processes running at once, and the counter separates tests
        // within one process.
        path_ = std::filesystem::temp_directory_path() /
                ("tt-ads-" + std::to_string(::getpid()) + "-" + std::to_string(++n));
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() {
        // The overload with an error code reports failure without throwing, which a destructor
        // must not do.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Scenes by name, each a camera (plus the ad manager in "Splash"); counts how often each was built.
class HandScenes : public SceneSource {
public:
    std::set<std::string> known{"Splash", "MainMenu", "Selection", "KitchenScene"};
    std::map<std::string, int> built;

    bool has(const std::string& name) const override { return known.count(name) != 0; }
    std::vector<std::string> names() const override { return {known.begin(), known.end()}; }
    std::unique_ptr<Scene> build(const std::string& name) override {
        // Counted on every call, so a reload of the same scene shows up as 2.
        ++built[name];
        auto scene = std::make_unique<Scene>(name);
        GameObject& cam = scene->create("Main Camera");
        cam.tag = "MainCamera";
        cam.setLocalPosition({0, 0, -10});
        cam.add<Camera>();
        if (name == "Splash") {
            GameObject& manager = scene->create("MobAdsNetwork");
            manager.add<Canvas>();
            GameObject& panel = manager.createChild("AdPanal");
            // The panel starts hidden but is still handed to the manager by pointer below, so no
            // lookup by name is needed.
            panel.setActive(false);
            manager.add<game::MobAdsNetwork>().AdPanal = &panel;
        }
        return scene;
    }
};

// An engine with the runtime, hand-made scenes, the simulated ads and preferences in a scratch folder.
struct AdWorld : ::testing::Test {
    // Declared first and so destroyed last: the folder goes after the engine and the other
    // members.
    ScratchFolder folder;
    Engine e;
    HandScenes scenes;
    ads::SimulatedAdSettings sim;
    float dt = 1.0f / 60;

    AdWorld() {
        installRuntime(e);
        e.scenes().setSource(&scenes);
        Preferences::useSharedDirectory(folder.path() / "game");
        sim.consentFolder = folder.path() / "consent";
        // These are statics that outlive a fixture; without the reset one test's settings and
        // scene names would leak into the next.
        game::AdSettings::shared() = {};
        game::LoadingScreen::PreviousScene.reset();
        game::LoadingScreen::SceneName.reset();
        Log::clear();
    }
    // Preferences leave the scratch folder here, before the member destructors delete it.
    ~AdWorld() override { Preferences::useSharedDirectory(Preferences::defaultDirectory()); }

    // Dereferences the lookup, so the simulation must already be on the engine;
    // consentGivenBefore() relies on this too.
    ads::SimulatedAds& world() { return *ads::SimulatedAds::of(e); }
    void installSimulation() { ads::installSimulatedAds(e, sim); }
    // The grown-up said yes in an earlier run.
    void consentGivenBefore() { world().consentStore().setInt(ads::SimulatedConsentFacility::kAnswerKey, 1); }
    game::MobAdsNetwork& startAtSplash() {
        e.scenes().loadNow("Splash");
        // One frame runs before `instance` is dereferenced, so the manager must have set it by
        // then.
        step();
        return *game::MobAdsNetwork::instance;
    }
    void step() { e.step(dt); }
    void run(float seconds) {
        // Rounding keeps the frame count right when the float division lands just under a whole
        // number; 3.1 s at 1/60 gives 186 frames.
        for (int frames = static_cast<int>(std::lround(seconds / dt)); frames > 0; --frames) step();
    }
    // Presses a button of the simulation's screens, as a finger does.
    void press(const std::string& path) {
        GameObject* button = e.find(path);
        // ASSERT leaves this helper alone, not the calling test, which goes on with a failure
        // recorded.
        ASSERT_NE(button, nullptr) << path;
        ASSERT_NE(button->get<UIButton>(), nullptr) << path;
        tap(*PointerRouter::pressPoint(*button));
    }
    // Holds the consent question's grown-up gate down for its 3 seconds, as a grown-up does.
    void passConsentGate() {
        GameObject* hold = e.find("simulated consent/gate/hold");
        ASSERT_NE(hold, nullptr);
        Vec2 at = *PointerRouter::pressPoint(*hold);
        Input::get().mouseDown(at);
        // The pointer stays down for slightly longer than the 3 seconds, so the gate passes while
        // still held and the later release cannot fail it.
        run(3.1f);
        Input::get().mouseUp(at);
        step();
    }
    void tap(Vec2 screen) {
        Input::get().mouseDown(screen);
        // A frame between down and up lets the press be handled on its own before the release
        // arrives.
        step();
        Input::get().mouseUp(screen);
        step();
    }
    Vec2 screenOf(Vec3 world) { return Camera::main()->worldToScreen(world).xy(); }
    std::string cardText() {
        // Searches inactive objects too; whether the card is up is decided by cardShowing(), and a
        // hidden card gives an empty string.
        GameObject* text = e.findIncludingInactive("simulated ad/card/text");
        return world().cardShowing() && text ? text->get<UIText>()->text() : "";
    }
    int linesWith(const std::string& fragment) {
        int n = 0;
        // Each line adds 0 or 1, so a line holding the fragment twice counts once.
        for (const auto& line : Log::lines()) n += line.text.find(fragment) != std::string::npos;
        return n;
    }
};

}  // namespace adtest
