// The game in a browser page: main() sets everything up and returns; the page (boot.js) then calls
// tt_web_frame from its animation-frame callback and passes on what it hears.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <emscripten.h>
#include <nlohmann/json.hpp>

#include "game/GameTypes.h"
#include "game/ads/AdSettings.h"
#include "runtime/Runtime.h"
#include "runtime/audio/AudioSystem.h"
#include "runtime/automation/ObjectProbe.h"
#include "runtime/content/ComponentRegistry.h"
#include "runtime/content/SceneFileSource.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"
#include "runtime/input/Input.h"
#include "runtime/platform/web/WebPlatform.h"
#include "runtime/render/Camera.h"
#include "runtime/render/FrameBuilder.h"
#include "runtime/render/ImageLibrary.h"
#include "runtime/render/SortingLayers.h"
#include "runtime/services/Application.h"
#include "runtime/ui/UiFrame.h"

namespace {

// Where the data package puts the asset tree in the module's file system.
const std::string kAssets = "/assets";
const char* kFirstScene = "Splash";

struct Game {
    std::unique_ptr<tt::WebPlatform> platform;
    std::unique_ptr<tt::Engine> engine;
    std::unique_ptr<tt::SceneFileSource> scenes;
};
Game* running = nullptr;

void draw(tt::Platform& platform) {
    tt::Vec2 view{platform.viewWidth(), platform.viewHeight()};
    tt::Camera::setScreenSize(view);
    tt::Camera* camera = tt::Camera::main();
    tt::DrawList list;
    if (camera) {
        list = tt::FrameBuilder::build(*camera, view);
        tt::appendUi(list, *camera);
    }
    platform.present(list);
}

// A page cannot close itself: it goes back to where the player came from, else starts afresh.
EM_JS(void, leavePage, (), { TidyWeb.page.quit(); });

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void tt_web_frame(float seconds) {
    if (!running) return;
    running->platform->pumpEvents(tt::Input::get());
    tt::Camera::setScreenSize({running->platform->viewWidth(), running->platform->viewHeight()});
    running->engine->step(seconds);
    draw(*running->platform);
    if (tt::Application::get().quitRequested()) {
        running = nullptr;
        leavePage();
    }
}

EMSCRIPTEN_KEEPALIVE void tt_web_pointer(int kind, int pointerId, float x, float y) {
    if (running) running->platform->pointer(tt::WebPlatform::PointerKind(kind), pointerId, {x, y});
}

EMSCRIPTEN_KEEPALIVE void tt_web_back() {
    if (running) running->platform->back();
}

EMSCRIPTEN_KEEPALIVE void tt_web_pause(int paused) {
    if (running) running->platform->pause(paused != 0);
}

EMSCRIPTEN_KEEPALIVE void tt_web_resize(int w, int h) {
    if (running) running->platform->resize({float(w), float(h)});
}

// The browser test's view of an object, as JSON: whether it is there and can be pressed, its
// parent, and the canvas pixel a finger aims at.
EMSCRIPTEN_KEEPALIVE const char* tt_web_inspect(const char* nameOrPath) {
    static std::string answer;
    nlohmann::json j{{"found", false}};
    tt::GameObject* o = running ? tt::findByName(nameOrPath) : nullptr;
    tt::Camera* camera = tt::Camera::main();
    if (o && camera) {
        const tt::Vec3 s = camera->worldToScreen(tt::centreOf(*o));
        const tt::Vec2 canvas = running->platform->toCanvas({s.x, s.y});
        j = {{"found", true}, {"active", o->activeInHierarchy()}, {"pressable", !tt::notPressable(o)},
             {"parent", o->parent() ? o->parent()->name : ""}, {"x", canvas.x}, {"y", canvas.y}};
    }
    answer = j.dump();
    return answer.c_str();
}

}  // extern "C"

int main() {
    tt::Log::setEcho(true);
    tt::ComponentRegistry& registry = tt::ComponentRegistry::instance();
    tt::registerRuntimeTypes(registry);
    game::registerGameTypes(registry);
    tt::ImageLibrary::instance().load(kAssets);
    tt::SortingLayers::instance().load(kAssets + "/sorting_layers.json");
    game::readAdSettings(kAssets + "/content/game/ads/AdSettings.json");

    static Game g;
    tt::WebPlatformOptions options;
    options.assetRoot = kAssets;
    options.allowedLinkPrefixes = {"https://", game::AdSettings::shared().StoreScheme + "://"};
    g.platform = std::make_unique<tt::WebPlatform>(options);
    g.engine = std::make_unique<tt::Engine>();
    tt::installRuntime(*g.engine);
    g.scenes = std::make_unique<tt::SceneFileSource>(std::vector<std::filesystem::path>{kAssets + "/content"});
    g.engine->scenes().setSource(g.scenes.get());
    tt::AudioSystem::of(*g.engine).setBackend(&g.platform->audio());
    tt::Application::get().setLinkOpener([p = g.platform.get()](const std::string& url) { p->openLink(url); });
    if (!g.engine->scenes().loadNow(kFirstScene)) return 1;
    running = &g;
    return 0;
}
