/*
 * Builds an intro scene around a probe controller and lets scenes be loaded by name from plain
 * functions. openRoom opens a fresh scene, makes the objects, then adds the controller and fills
 * in its references. The scene source stays registered with the engine for the fixture's lifetime,
 * so a load of the loading scene or of Selection gets a hand-made scene.
 */
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/rooms/common/RoomController.h"
#include "game/shell/LoadingScreen.h"
#include "runtime/core/SceneManager.h"
#include "runtime/ui/UIImage.h"
#include "runtime/ui/UIText.h"
#include "tests/game/GameWorld.h"

namespace gametest {

// The lifecycle of RoomController with a room's own intro table; its first link shows the settings
// panel, as every room's does, and counts itself.
struct ProbeRoom : game::RoomController {
    explicit ProbeRoom(game::RoomIntro intro) : RoomController(std::move(intro)) {}
    int firstLinks = 0;
    // Optional hook that lets a test act or look at state while the room is closing; when empty,
    // nothing extra happens.
    std::function<void()> onCloseExtras;
    using RoomController::roomClose;

protected:
    void firstLink() override {
        ++firstLinks;
        if (settingsPanel) settingsPanel->setActive(true);
    }
    void roomCloseExtras() override {
        if (onCloseExtras) onCloseExtras();
    }
};

// Scenes made by functions, loaded by name like scene files.
class HandScenes : public tt::SceneSource {
public:
    std::map<std::string, std::function<void(tt::Scene&)>> builders;
    // Needs an exact match. build relies on this check, since at() throws for a name with no
    // builder.
    bool has(const std::string& name) const override { return builders.count(name) != 0; }
    std::unique_ptr<tt::Scene> build(const std::string& name) override {
        auto s = std::make_unique<tt::Scene>(name);
        builders.at(name)(*s);
        return s;
    }
    std::vector<std::string> names() const override {
        std::vector<std::string> out;
        for (const auto& [name, build] : builders) out.push_back(name);
        return out;
    }
};

// A main camera in a scene being built.
inline void addCamera(tt::Scene& s) {
    tt::GameObject& cam = s.create("Main Camera");
    cam.tag = "MainCamera";
    cam.setPosition({0, 0, -10});
    cam.add<tt::Camera>();
}

// The loading scene as the game has it: a fill bar starting empty and a text line.
inline void buildLoadingScene(tt::Scene& s) {
    addCamera(s);
    auto& bar = s.create("fill").add<tt::UIImage>();
    bar.fillMethod = tt::FillMethod::Horizontal;
    bar.setFillAmount(0);
    auto& text = s.create("loading").add<tt::UIText>();
    auto& screen = s.create("LoadingScreen").add<game::LoadingScreen>();
    screen.fillBar = &bar;
    screen.loadingText = &text;
}

// A room scene with the intro objects of the shared intro piece and a room controller.
struct RoomWorld : GameWorld {
    HandScenes scenes;
    ProbeRoom* room = nullptr;
    tt::GameObject *GM = nullptr, *LH = nullptr, *GMOut = nullptr, *LHOut = nullptr;
    tt::GameObject *ok = nullptr, *next = nullptr, *panel = nullptr;
    tt::UIText *text1 = nullptr, *text2 = nullptr;
    tt::UIImage* bg = nullptr;

    RoomWorld() {
        scenes.builders["0.LoadingScene"] = buildLoadingScene;
        scenes.builders["Selection"] = addCamera;
        e.scenes().setSource(&scenes);
    }
    // scenes belongs to this class and is destroyed before the engine in the base class, so the
    // engine must let go of it here.
    ~RoomWorld() override { e.scenes().setSource(nullptr); }

    void openRoom(const std::string& sceneName, game::RoomIntro intro) {
        // Must come first, because it replaces the scene that make() adds to. Pointers from an
        // earlier openRoom go stale here, and the lines below assign them anew.
        open(sceneName);
        bg = &make("Bg").add<tt::UIImage>();
        // x = 15 lies outside the view, whose half width is about 8.85, so this place and its
        // mirror at -15 are off screen.
        GMOut = &make("GMOut", {15, -2.5f, 0});
        LHOut = &make("LHOut", {-15, -2.5f, 0});
        // Bubbles begin with zero width and height. The numbering crosses over: GM holds text2 and
        // LH holds text1.
        GM = &zeroScaled("GM", "Text2", text2);
        LH = &zeroScaled("LH", "Text1", text1);
        ok = &make("ok");
        ok->setActive(false);
        next = &make("next button");
        next->setActive(false);
        panel = &make("settings");
        auto& controller = make(sceneName);
        room = &controller.add<ProbeRoom>(std::move(intro));
        // The scene is already active, so add() has woken the controller by now; these fields are
        // still in time for its start, which waits for the next frame.
        room->GM = GM;
        room->LH = LH;
        room->GMOut = GMOut;
        room->LHOut = LHOut;
        room->ok = ok;
        room->settingsPanel = panel;
        room->nextButtonObject = next;
        room->GMVoice = &voice(*GMOut, "room/grandma");
        room->LHVoice = &voice(*LHOut, "room/girl");
    }

private:
    tt::GameObject& zeroScaled(const std::string& name, const std::string& textName, tt::UIText*& text) {
        tt::GameObject& bubble = make(name);
        bubble.setLocalScale({0, 0, 1});
        text = &bubble.createChild(textName).add<tt::UIText>();
        return bubble;
    }
    tt::AudioSource& voice(tt::GameObject& o, const std::string& clip) {
        auto& source = o.add<tt::AudioSource>();
        source.playOnAwake = false;
        source.clip = clip;
        return source;
    }
};

}  // namespace gametest
