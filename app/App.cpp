#include "app/App.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Session.h"
#include "game/ads/AdSettings.h"
#include "game/roomlist/RoomDescriptions.h"
#include "game/shell/parents/ParentSettings.h"
#include "game/shell/settings/ShellProbe.h"
#include "runtime/MainLoop.h"
#include "runtime/PictureCheck.h"
#include "runtime/automation/Monkey.h"
#include "runtime/automation/PlayRunner.h"
#include "runtime/automation/Recorder.h"
#include "runtime/content/AssetFiles.h"
#include "runtime/content/ComponentRegistry.h"
#include "runtime/content/ContentCheck.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"
#include "runtime/filesystem/FileSystem.h"
#include "runtime/platform/headless/HeadlessPlatform.h"
#include "runtime/platform/sdl/SdlPlatform.h"
#include "runtime/render/SortingLayers.h"
#include "runtime/text/Language.h"
#include "runtime/ui/TextFitCheck.h"

namespace app {
namespace {

namespace fs = std::filesystem;

struct Options {
    bool help = false;
    bool headless = false;
    bool fullscreen = false;
    bool checkContent = false;
    bool log = false;
    std::string play;
    std::string scene;
    std::string shot;
    fs::path shots;  // where a walkthrough's relative shots go; empty: the build's play-shots folder
    std::string lang;
    float wait = 0;
    int frames = 0;  // a window quits after this many (0: when closed)
    bool frameCounts = false;
    tt::Vec2 size{1280, 723};
    std::uint32_t seed = 1;
    int monkey = 0;                      // gestures of random play
    std::optional<std::uint32_t> chaos;  // the chaos seed of a --play run
    tt::ChaosMode chaosMode = tt::ChaosMode::Disturb;
    std::string record;                  // the play script the player's moves are written to
    AdNetworks ads = AdNetworks::None;
};

const char* kUsage =
    "usage: tidytime [--fullscreen] [--size WxH] [--scene NAME] [--frames N] [--frame-counts] [--record FILE]\n"
    "                [--lang CODE]\n"
    "       tidytime --headless [--size WxH] --play FILE [--seed N] [--chaos SEED [--second-finger]] [--shots FOLDER]\n"
    "                [--log] [--lang CODE]\n"
    "       tidytime --headless --monkey GESTURES [--seed N] [--scene NAME] [--record FILE] [--log] [--lang CODE]\n"
    "       tidytime --headless [--size WxH] --scene NAME [--wait SECONDS] [--shot FILE] [--seed N] [--log] [--lang CODE]\n"
    "       any of these with --ads simulated: pretend ads and a consent question, for tests and demos\n"
    "       tidytime --check-content\n"
    "       tidytime --help\n";

// "1920x1080": a window (or imagined window) size from 16 to 8192 pixels a side.
std::optional<tt::Vec2> sizeOf(const std::string& text) {
    int w = 0, h = 0;
    char x = 0, rest = 0;
    // The fourth conversion catches trailing text: "1280x723" converts three items and passes,
    // "1280x723p" converts four and "1280" just one, so both are refused.
    if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || x != 'x') return std::nullopt;
    if (w < 16 || h < 16 || w > 8192 || h > 8192) return std::nullopt;
    return tt::Vec2{float(w), float(h)};
}

// The whole text is a whole number from `least` to `most`.
std::optional<long long> wholeNumber(const std::string& text, long long least, long long most) {
    long long n = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, n);
    if (error != std::errc() || stop != end || n < least || n > most) return std::nullopt;
    return n;
}

// The whole text is a number of seconds from 0 to a day.
std::optional<float> secondsOf(const std::string& text) {
    float s = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, s);
    if (error != std::errc() || stop != end || !(s >= 0 && s <= 86400)) return std::nullopt;
    return s;
}

constexpr long long kMostUnsigned = 4294967295;

// Numbers that do not read whole and in range stop the start, saying which option and why.
std::optional<Options> parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc) return std::nullopt;
            return std::string(argv[++i]);
        };
        // Stores what was read, or says what the option takes.
        auto take = [&a](const std::string& text, auto read, auto& into, const char* wanted) {
            if (auto got = read(text)) {
                into = static_cast<std::remove_reference_t<decltype(into)>>(*got);
                return true;
            }
            std::cerr << "tidytime: " << a << " takes " << wanted << ", got \"" << text << "\"\n";
            return false;
        };
        auto whole = [](long long least, long long most) {
            return [least, most](const std::string& text) { return wholeNumber(text, least, most); };
        };
        constexpr long long kMostInt = std::numeric_limits<int>::max();
        std::optional<std::string> v;
        bool ok = true;
        if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--headless") o.headless = true;
        else if (a == "--fullscreen") o.fullscreen = true;
        else if (a == "--check-content") o.checkContent = true;
        else if (a == "--log") o.log = true;
        else if (a == "--play" && (v = value())) o.play = *v;
        else if (a == "--scene" && (v = value())) o.scene = *v;
        else if (a == "--shot" && (v = value())) o.shot = *v;
        else if (a == "--second-finger") o.chaosMode = tt::ChaosMode::SecondFinger;
        else if (a == "--shots" && (v = value())) o.shots = tt::files::absolute(*v);
        else if (a == "--lang" && (v = value())) o.lang = *v;
        else if (a == "--frame-counts") o.frameCounts = true;
        else if (a == "--record" && (v = value())) o.record = *v;
        else if (a == "--wait" && (v = value())) ok = take(*v, secondsOf, o.wait, "seconds from 0 to 86400");
        else if (a == "--frames" && (v = value()))
            ok = take(*v, whole(0, kMostInt), o.frames, "a whole number, 0 or more");
        else if (a == "--size" && (v = value()))
            ok = take(*v, sizeOf, o.size, "WIDTHxHEIGHT, each from 16 to 8192");
        else if (a == "--seed" && (v = value()))
            ok = take(*v, whole(0, kMostUnsigned), o.seed, "a whole number from 0 to 4294967295");
        else if (a == "--monkey" && (v = value()))
            ok = take(*v, whole(1, kMostInt), o.monkey, "a whole number of gestures, 1 or more");
        else if (a == "--chaos" && (v = value()))
            ok = take(*v, whole(0, kMostUnsigned), o.chaos, "a seed from 0 to 4294967295");
        else if (a == "--ads" && (v = value()) && adNetworksNamed(*v)) o.ads = *adNetworksNamed(*v);
        else return std::nullopt;
        if (!ok) return std::nullopt;
    }
    // Scripts and random play drive the game frame by frame: they run headless even when not told.
    if (!o.play.empty() || o.monkey > 0) o.headless = true;
    const bool secondFingerAlone = o.chaosMode == tt::ChaosMode::SecondFinger && !o.chaos;
    if (secondFingerAlone || (o.chaos && o.play.empty()) || (!o.record.empty() && !o.play.empty())) return std::nullopt;
    return o;
}

// The asset tree the build made: TT_ASSETS, else "assets" beside the program.
fs::path assetRoot() {
    // Taken as given, with no check that the folder exists.
    if (const char* env = std::getenv("TT_ASSETS")) return env;
    return tt::files::programFolder() / "assets";
}

// Headless runs step the loop a fixed 1/60 s at a time and draw only the frames they save.
class Host : public tt::PlayHost {
public:
    Host(tt::Engine& e, tt::Platform& p, fs::path shots)
        : engine_(e), platform_(p), loop_(e, p), shots_(std::move(shots)) {}
    void step() override {
        loop_.step(1.0f / 60);
        ++steps_;
    }
    float gameSeconds() const { return float(steps_) / 60; }
    bool screenshot(const std::string& png) override {
        loop_.present();
        return platform_.startScreenshot(png);
    }
    // Not the folder it is run from: a walkthrough started in a checkout leaves no pictures there.
    fs::path shotsFolder() const override {
        return shots_.empty() ? tt::files::programFolder() / "play-shots" : shots_;
    }
    bool finishScreenshots() override { return platform_.finishScreenshots(); }
    bool loadScene(const std::string& name) override { return engine_.scenes().loadNow(name); }
    std::shared_ptr<const tt::AlphaMask> pictureAlpha(const std::string& id) override { return platform_.pictureAlpha(id); }

private:
    tt::Engine& engine_;
    tt::Platform& platform_;
    tt::MainLoop loop_;
    fs::path shots_;
    int steps_ = 0;
};

// --lang, else the one chosen in the parents' corner, else the window's system language; headless
// runs take English for the system's, so that walkthroughs do not depend on the machine's settings.
std::string languageToUse(const Options& o, const fs::path& assets) {
    game::parents::setLanguageSources(o.headless ? "en" : tt::SdlPlatform::preferredLanguage(),
                                      (assets / "locale").string());
    return o.lang.empty() ? game::parents::startLanguage() : o.lang;
}

int playWindow(tt::Engine& engine, tt::Platform& platform, int frames) {
    tt::MainLoop loop(engine, platform);
    int done = 0;
    // Returning false ends the loop. With frames at 3, the third frame makes done equal to it and
    // stops; with 0 there is no such match, because done is already 1 at the first comparison.
    platform.runFrames([&](float dt) { return loop.frame(dt) && ++done != frames; });
    return 0;
}

int runMonkey(const Options& o, Host& host) {
    tt::Monkey monkey(host, game::shellProbe(), o.seed);
    std::optional<std::string> stuck = monkey.run(o.monkey);
    // The seed feeds both the Monkey and the session's random numbers, so printing it tells a
    // repeat run what to pass as --seed.
    std::cout << "monkey: " << o.monkey << " gestures, " << monkey.framesRun() << " frames, seed " << o.seed
              << (stuck ? ": STUCK" : ": never stuck") << "\n";
    if (stuck) std::cerr << *stuck << "\n";
    return stuck ? 1 : 0;
}

int runHeadless(const Options& o, tt::Engine& engine, tt::Platform& platform) {
    Host host(engine, platform, o.shots);
    if (o.monkey > 0 && o.play.empty()) return runMonkey(o, host);
    if (!o.play.empty()) {
        const int status =
            o.chaos ? tt::runPlayScriptWithChaos(o.play, host, game::shellProbe(), *o.chaos, std::cerr, o.chaosMode)
                    : tt::runPlayScript(o.play, host, std::cerr);
        tt::Log::info("played " + std::to_string(host.gameSeconds()) + " s of game time");
        return status;
    }
    for (int frames = static_cast<int>(o.wait * 60 + 0.5f); frames > 0; --frames) host.step();
    host.step();
    if (!o.shot.empty() && !(host.screenshot(o.shot) && host.finishScreenshots())) return 1;
    return 0;
}

// The scene files, the scenes the shell and the rooms ask for, their pictures, every picture and
// sound file the game will open, the sorting layers and the ad settings.
int checkAllContent(const std::vector<fs::path>& roots, const fs::path& assets) {
    tt::ContentExpectations expected;
    expected.scenes = {"Splash", "MainMenu", "0.LoadingScene", "Selection"};
    for (const game::RoomDescription& room : game::roomDescriptions()) expected.scenes.push_back(room.scene);
    expected.eachScene = tt::checkPictures;
    int problems = tt::checkContent(roots, tt::ComponentRegistry::instance(), expected);
    std::vector<std::string> files;
    tt::checkAssetFiles(assets, files);
    for (const std::string& problem : files) tt::Log::error((assets / problem).string());
    problems += static_cast<int>(files.size());
    if (!tt::SortingLayers::instance().load((assets / "sorting_layers.json").string())) ++problems;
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

    fs::path assets = assetRoot();
    std::vector<fs::path> contentRoots{assets / "content"};
    if (extras.contentFolder) contentRoots.push_back(assets / extras.contentFolder);
    registerGame(assets, extras);
    if (o.checkContent) {
        const int problems = checkAllContent(contentRoots, assets);
        const int tooBig = tt::checkTextFit(contentRoots, (assets / "locale").string(),
                                            *tt::HeadlessPlatform::textLayout(), game::introLinesShownIn);
        return problems + tooBig == 0 ? 0 : 1;
    }
    // Before the platform: its sound backend reads the language's voices.
    tt::text::useLanguage(languageToUse(o, assets), (assets / "locale").string());
    loadSettings(assets);

    std::unique_ptr<tt::Platform> platform;
    if (!o.headless) {
        tt::SdlPlatformOptions window;
        window.fullscreen = o.fullscreen;
        window.windowSize = o.size;
        window.assetRoot = assets.string();
        window.allowedLinkPrefixes = allowedLinkPrefixes();
        window.countFrames = o.frameCounts;
        platform = tt::SdlPlatform::create(window);
        if (!platform) return 1;
    } else {
        platform = std::make_unique<tt::HeadlessPlatform>(assets.string(), o.size);
    }

    Session session(*platform, contentRoots, o.seed, o.ads);
    tt::Engine& engine = session.engine();
    if (o.play.empty() && !session.start(o.scene)) return 1;
    // A recording that cannot be written is said at once, and again in the exit status at the end.
    tt::Recorder* recording = nullptr;
    if (!o.record.empty()) {
        auto recorder = std::make_unique<tt::Recorder>(tt::files::absolute(o.record), o.seed);
        recorder->start(engine.scenes().activeName());
        if (!recorder->write()) return 1;
        recording = recorder.get();
        engine.addSystem(tt::Phase::Input, std::move(recorder));
    }
    const int status = o.headless ? runHeadless(o, engine, *platform) : playWindow(engine, *platform, o.frames);
    if (recording && !recording->write()) return 1;
    return status;
}

}  // namespace app
