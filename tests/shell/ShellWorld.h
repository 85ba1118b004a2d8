#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/GameTypes.h"
#include "game/shell/GameManager.h"
#include "game/shell/LoadingScreen.h"
#include "game/shell/mainmenu/ExitDialog.h"
#include "game/shell/settings/ConfirmationPopup.h"
#include "game/shell/settings/SettingPanel.h"
#include "runtime/Runtime.h"
#include "runtime/audio/AudioSource.h"
#include "runtime/audio/AudioSystem.h"
#include "runtime/content/ComponentRegistry.h"
#include "runtime/content/SceneFileSource.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"
#include "runtime/input/Input.h"
#include "runtime/input/PointerRouter.h"
#include "runtime/services/Preferences.h"
#include "tests/TestFolder.h"

namespace game::shelltest {

// The game's own scenes; scenes it names but does not have yet (the loading scene, rooms) load as
// empty stand-ins, so a test can see where the game went.
class ShellScenes : public tt::SceneSource {
public:
    explicit ShellScenes(const tt::ComponentRegistry& registry)
        : files_({std::string(TT_SOURCE_DIR) + "/game", std::string(TT_SOURCE_DIR) + "/tests/shell/fixtures"},
                 registry) {}
    bool has(const std::string&) const override { return true; }
    std::unique_ptr<tt::Scene> build(const std::string& name) override {
        if (files_.has(name)) return files_.build(name);
        return std::make_unique<tt::Scene>(name);
    }
    std::vector<std::string> names() const override { return files_.names(); }

private:
    tt::SceneFileSource files_;
};

// An engine running the real shell scenes, one 1/60 s frame at a time, with the shell's statics as
// a fresh launch has them.
struct ShellWorld : ::testing::Test {
    static tt::ComponentRegistry& registry() {
        static tt::ComponentRegistry r;
        static bool once = [] {
            tt::registerRuntimeTypes(r);
            registerGameTypes(r);
            return true;
        }();
        (void)once;
        return r;
    }

    tt::Engine e;
    ShellScenes scenes{registry()};
    testing_support::TestFolder prefs{"shell_prefs"};

    ShellWorld() {
        tt::installRuntime(e);
        e.scenes().setSource(&scenes);
        tt::AudioSystem::of(e).headless().addClip("shell/bgmusic", 16);
        tt::AudioSystem::of(e).headless().addClip("shell/click", 0.2f);
        tt::Preferences::useSharedDirectory(prefs.path());
        LoadingScreen::PreviousScene.reset();
        LoadingScreen::SceneName.reset();
        ExitDialog::exitcheck = false;
        SettingPanel::turnOffMusic = true;
        SettingPanel::playMusic = true;
        ConfirmationPopup::canPressEscape = true;
        GameManager::Instance().allScenesNextButtonCheck = false;
        GameManager::Instance().isDrag = true;
        tt::AudioListener::setVolume(1);
        tt::Log::clear();
    }
    ~ShellWorld() override { tt::Preferences::useSharedDirectory(tt::Preferences::defaultDirectory()); }

    void frame() { e.step(1.0f / 60); }
    void run(float seconds) {
        for (int i = static_cast<int>(seconds * 60 + 0.5f); i > 0; --i) frame();
    }
    // Loads the scene as the game's own loads do, at the end of a frame.
    void open(const std::string& scene) {
        ASSERT_TRUE(e.scenes().load(scene));
        frame();
        ASSERT_EQ(e.scenes().activeName(), scene);
    }
    tt::GameObject& object(const std::string& path) {
        tt::GameObject* o = e.findIncludingInactive(path);
        if (!o) ADD_FAILURE() << "no object " << path;
        return *o;
    }
    template <class T>
    T& part(const std::string& path) {
        T* c = object(path).get<T>();
        if (!c) ADD_FAILURE() << path << " has no such component";
        return *c;
    }
    // A finger tap on the object's collider, as a player makes it; the button has answered when it returns.
    void tap(const std::string& path) {
        std::optional<tt::Vec2> at = tt::PointerRouter::pressPoint(object(path));
        ASSERT_TRUE(at.has_value()) << path << " has no live collider";
        tt::Input::get().mouseDown(*at);
        frame();
        tt::Input::get().mouseUp(*at);
        run(0.2f);
    }
    void backKey() {
        tt::Input::get().backKey();
        frame();
    }
    bool active(const std::string& path) { return object(path).activeInHierarchy(); }
    bool runUntilActive(const std::string& path, float limit) {
        for (int i = static_cast<int>(limit * 60); i > 0 && !active(path); --i) frame();
        return active(path);
    }
    float timeScale() { return e.time().timeScale; }
    int logged(const std::string& fragment) {
        int n = 0;
        for (const tt::LogLine& line : tt::Log::lines()) n += line.text.find(fragment) != std::string::npos;
        return n;
    }
    tt::AudioSource& music() { return part<tt::AudioSource>("BgSound"); }
};

}  // namespace game::shelltest
