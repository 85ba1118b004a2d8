// The game in a browser page: main() sets the game up on the browser backend and hands the frame
// loop to it; the page's animation-frame callback runs the frames from then on.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Session.h"
#include "game/shell/parents/ParentSettings.h"
#include "runtime/MainLoop.h"
#include "runtime/automation/ObjectProbe.h"
#include "runtime/core/Log.h"
#include "runtime/filesystem/FileSystem.h"
#include "runtime/platform/web/WebPlatform.h"
#include "runtime/render/Camera.h"
#include "runtime/text/Language.h"

namespace {

// As the desktop game, which starts from the same seed unless told otherwise.
constexpr std::uint32_t kSeed = 1;

// Whether the object is there and can be pressed, its parent, and the canvas pixel a finger aims at.
std::string inspect(const tt::WebPlatform& platform, const std::string& nameOrPath) {
    tt::GameObject* o = tt::findByName(nameOrPath);
    tt::Camera* camera = tt::Camera::main();
    if (!o || !camera) return nlohmann::json{{"found", false}}.dump();
    const tt::Vec3 s = camera->worldToScreen(tt::centreOf(*o));
    const tt::Vec2 canvas = platform.toCanvas({s.x, s.y});
    return nlohmann::json{{"found", true},
                          {"active", o->activeInHierarchy()},
                          {"pressable", !tt::notPressable(o)},
                          {"parent", o->parent() ? o->parent()->name : ""},
                          {"x", canvas.x},
                          {"y", canvas.y}}
        .dump();
}

// The page passes its ?ads= as "--ads NAME"; anything else, or nothing, is no ad network.
app::AdNetworks adNetworksAsked(int argc, char** argv) {
    if (argc < 3 || std::string(argv[1]) != "--ads") return app::AdNetworks::None;
    if (std::optional<app::AdNetworks> ads = app::adNetworksNamed(argv[2])) return *ads;
    tt::Log::warning(std::string("ads=") + argv[2] + " is not \"none\" or \"simulated\"; no ad network");
    return app::AdNetworks::None;
}

}  // namespace

int main(int argc, char** argv) {
    // Every line goes to the page, which passes warnings and errors on to the console.
    tt::Log::setEcho(true);
    const std::filesystem::path assets = tt::files::programFolder() / "assets";
    app::registerGame(assets, {});
    app::loadSettings(assets);
    // Before the platform: its sound backend reads the language's voices. The one chosen in the
    // parents' corner, else the browser's.
    const std::string locale = (assets / "locale").string();
    game::parents::setLanguageSources(tt::WebPlatform::preferredLanguage(), locale);
    tt::text::useLanguage(game::parents::startLanguage(), locale);

    tt::WebPlatformOptions options;
    options.assetRoot = assets.string();
    options.allowedLinkPrefixes = app::allowedLinkPrefixes();
    tt::WebPlatform platform(options);
    app::Session session(platform, {assets / "content"}, kSeed, adNetworksAsked(argc, argv));
    if (!session.start("")) return 1;
    platform.setInspector([&platform](const std::string& name) { return inspect(platform, name); });

    tt::MainLoop loop(session.engine(), platform);
    platform.runFrames([&loop](float dt) { return loop.frame(dt); });
    return 0;
}
