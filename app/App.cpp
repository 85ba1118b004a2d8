#include "app/App.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/GameTypes.h"
#include "game/ads/AdSettings.h"
#include "game/roomlist/RoomDescriptions.h"
#include "game/shell/settings/ShellProbe.h"
#include "runtime/MainLoop.h"
#include "runtime/PictureCheck.h"
#include "runtime/Runtime.h"
#include "runtime/audio/AudioSystem.h"
#include "runtime/automation/Monkey.h"
#include "runtime/automation/PlayRunner.h"
#include "runtime/automation/Recorder.h"
#include "runtime/content/ComponentRegistry.h"
#include "runtime/content/ContentCheck.h"
#include "runtime/content/SceneFileSource.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"
#include "runtime/filesystem/FileSystem.h"
#include "runtime/platform/headless/HeadlessPlatform.h"
#include "runtime/platform/sdl/SdlPlatform.h"
#include "runtime/render/ImageLibrary.h"
#include "runtime/render/SortingLayers.h"
#include "runtime/services/Application.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// The scenes in build order: the game starts at the first one that exists.
const std::vector<std::string> kBuildOrder = {"Splash", "MainMenu", "KitchenScene", "Smoke"};

struct Options {
    bool help = false;
    bool headless = false;
    bool fullscreen = false;
    bool checkContent = false;
    bool log = false;
    std::string play;
    std::string scene;
    std::string shot;
    float wait = 0;
    std::uint32_t seed = 1;
    int monkey = 0;                       // gestures of random play
    std::optional<std::uint32_t> chaos;   // the chaos seed of a --play run
    std::string record;                   // the play script the player's moves are written to
};

const char* kUsage =
    "usage: tidytime [--fullscreen] [--scene NAME] [--record FILE]\n"
    "       tidytime --headless --play FILE [--seed N] [--chaos SEED] [--log]\n"
    "       tidytime --headless --monkey GESTURES [--seed N] [--scene NAME] [--record FILE] [--log]\n"
    "       tidytime --headless --scene NAME [--wait SECONDS] [--shot FILE] [--seed N] [--log]\n"
    "       tidytime --check-content\n"
    "       tidytime --help\n";

std::optional<Options> parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc) return std::nullopt;
            return std::string(argv[++i]);
        };
        std::optional<std::string> v;
        if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--headless") o.headless = true;
        else if (a == "--fullscreen") o.fullscreen = true;
        else if (a == "--check-content") o.checkContent = true;
        else if (a == "--log") o.log = true;
        else if (a == "--play" && (v = value())) o.play = *v;
        else if (a == "--scene" && (v = value())) o.scene = *v;
        else if (a == "--shot" && (v = value())) o.shot = *v;
        else if (a == "--wait" && (v = value())) o.wait = std::strtof(v->c_str(), nullptr);
        else if (a == "--seed" && (v = value())) o.seed = static_cast<std::uint32_t>(std::strtoul(v->c_str(), nullptr, 10));
        else if (a == "--monkey" && (v = value())) o.monkey = std::atoi(v->c_str());
        else if (a == "--record" && (v = value())) o.record = *v;
        else if (a == "--chaos" && (v = value())) o.chaos = static_cast<std::uint32_t>(std::strtoul(v->c_str(), nullptr, 10));
        else return std::nullopt;
    }
    // Scripts and random play drive the game frame by frame: they run headless even when not told.
    if (!o.play.empty() || o.monkey > 0) o.headless = true;
    if ((o.chaos && o.play.empty()) || (!o.record.empty() && !o.play.empty())) return std::nullopt;
    return o;
}

// The asset tree the build made: TT_ASSETS, else "assets" beside the program.
fs::path assetRoot() {
    if (const char* env = std::getenv("TT_ASSETS")) return env;
    return tt::files::programFolder() / "assets";
}

// Headless runs step the loop a fixed 1/60 s at a time and draw only the frames they save.
class Host : public tt::PlayHost {
public:
    Host(tt::Engine& e, tt::Platform& p) : engine_(e), platform_(p), loop_(e, p) {}
    void step() override { loop_.step(1.0f / 60); }
    bool screenshot(const std::string& png) override {
        loop_.present();
        return platform_.screenshot(png);
    }
    bool loadScene(const std::string& name) override { return engine_.scenes().loadNow(name); }

private:
    tt::Engine& engine_;
    tt::Platform& platform_;
    tt::MainLoop loop_;
};

std::string firstScene(const tt::SceneSource& scenes) {
    for (const auto& name : kBuildOrder)
        if (scenes.has(name)) return name;
    return {};
}

int playWindow(tt::Engine& engine, tt::Platform& platform) {
    tt::MainLoop loop(engine, platform);
    platform.runFrames([&](float dt) { return loop.frame(dt); });
    return 0;
}

int runMonkey(const Options& o, Host& host) {
    tt::Monkey monkey(host, game::shellProbe(), o.seed);
    std::optional<std::string> stuck = monkey.run(o.monkey);
    std::cout << "monkey: " << o.monkey << " gestures, " << monkey.framesRun() << " frames, seed " << o.seed
              << (stuck ? ": STUCK" : ": never stuck") << "\n";
    if (stuck) std::cerr << *stuck << "\n";
    return stuck ? 1 : 0;
}

int runHeadless(const Options& o, tt::Engine& engine, tt::Platform& platform) {
    Host host(engine, platform);
    if (!o.play.empty() && o.chaos) return tt::runPlayScriptWithChaos(o.play, host, game::shellProbe(), *o.chaos, std::cerr);
    if (!o.play.empty()) return tt::runPlayScript(o.play, host, std::cerr);
    if (o.monkey > 0) return runMonkey(o, host);
    for (int frames = static_cast<int>(o.wait * 60 + 0.5f); frames > 0; --frames) host.step();
    host.step();
    if (!o.shot.empty() && !host.screenshot(o.shot)) return 1;
    return 0;
}

// The scene files, the scenes the shell and the rooms ask for, their pictures, and the ad settings.
int checkAllContent(const std::vector<fs::path>& roots, const fs::path& assets) {
    tt::ContentExpectations expected;
    expected.scenes = {"Splash", "MainMenu", "0.LoadingScene", "Selection"};
    for (const game::RoomDescription& room : game::roomDescriptions()) expected.scenes.push_back(room.scene);
    expected.eachScene = tt::checkPictures;
    int problems = tt::checkContent(roots, tt::ComponentRegistry::instance(), expected);
    if (!game::readAdSettings(assets / "content" / "game" / "ads" / "AdSettings.json")) ++problems;
    return problems;
}

}  // namespace

int run(int argc, char** argv, const Extras& extras) {
    std::optional<Options> options = parse(argc, argv);
    if (!options) {
        std::cerr << kUsage;
        return 2;
    }
    const Options& o = *options;
    if (o.help) {
        std::cout << kUsage;
        return 0;
    }
    tt::Log::setEcho(o.log);

    tt::ComponentRegistry& registry = tt::ComponentRegistry::instance();
    tt::registerRuntimeTypes(registry);
    game::registerGameTypes(registry);
    if (extras.types) extras.types(registry);

    fs::path assets = assetRoot();
    std::vector<fs::path> contentRoots{assets / "content"};
    if (extras.contentFolder) contentRoots.push_back(assets / extras.contentFolder);
    tt::ImageLibrary::instance().load(assets.string());  // colliders fitted to pictures need their sizes
    if (o.checkContent) return checkAllContent(contentRoots, assets) == 0 ? 0 : 1;

    tt::SortingLayers::instance().load((assets / "sorting_layers.json").string());
    game::readAdSettings(assets / "content" / "game" / "ads" / "AdSettings.json");

    // The platform outlives the engine: sounds still playing stop on it when the scenes go.
    std::unique_ptr<tt::Platform> platform;
    if (!o.headless) {
        tt::SdlPlatformOptions window;
        window.fullscreen = o.fullscreen;
        window.assetRoot = assets.string();
        window.allowedLinkPrefixes = {"https://"};
        if (game::storeSchemeAccepted(game::AdSettings::shared().StoreScheme))
            window.allowedLinkPrefixes.push_back(game::AdSettings::shared().StoreScheme + "://");
        platform = tt::SdlPlatform::create(window);
        if (!platform) return 1;
    } else {
        platform = std::make_unique<tt::HeadlessPlatform>(assets.string());
    }

    tt::Engine engine;
    engine.random().seed(o.seed);
    tt::installRuntime(engine);
    tt::SceneFileSource scenes(contentRoots);
    engine.scenes().setSource(&scenes);
    tt::AudioSystem::of(engine).setBackend(&platform->audio());
    tt::Application::get().setLinkOpener([p = platform.get()](const std::string& url) { p->openLink(url); });

    if (o.play.empty()) {
        std::string start = o.scene.empty() ? firstScene(scenes) : o.scene;
        if (!engine.scenes().loadNow(start)) return 1;
        if (!o.record.empty()) {
            auto recorder = std::make_unique<tt::Recorder>(tt::files::absolute(o.record), o.seed);
            recorder->start(start);
            engine.addSystem(tt::Phase::Input, std::move(recorder));
        }
    }
    return o.headless ? runHeadless(o, engine, *platform) : playWindow(engine, *platform);
}

}  // namespace app
