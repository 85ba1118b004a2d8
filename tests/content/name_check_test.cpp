/*
 * Checks that names used in code and in scene files lead to something that exists. The first tests
 * copy the game's JSON files to a temporary folder, spoil a few words and expect checkContent to
 * count and log each mismatch. The Kinds tests use a small behaviour of their own with one
 * declared name of each kind, first against scenes built in code through NameCheck, then through
 * real lookups in a running scene. Errors are read back from the shared log, so it has to be
 * cleared before each part that compares them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "game/GameTypes.h"
#include "runtime/Runtime.h"
#include "runtime/audio/AudioSource.h"
#include "runtime/audio/SoundNames.h"
#include "runtime/content/ContentModule.h"
#include "runtime/content/NameCheck.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"
#include "runtime/render/Animator.h"
#include "runtime/render/StateNames.h"

using namespace tt;
namespace fs = std::filesystem;

namespace {

// Returns the error lines in the order they were logged and leaves out the other levels, so the
// tests can compare the whole list.
std::vector<std::string> errorLines() {
    std::vector<std::string> out;
    for (const LogLine& line : Log::lines())
        if (line.level == LogLevel::Error) out.push_back(line.text);
    return out;
}

// Fills the registry on the first call and returns the same one afterwards. The static flag runs
// the registration once, however many tests ask for it.
const ComponentRegistry& gameTypes() {
    static ComponentRegistry registry;
    static bool once = [] {
        registerRuntimeTypes(registry);
        game::registerGameTypes(registry);
        return true;
    }();
    (void)once;
    return registry;
}

// The game's scene files and pieces copied to a folder of their own, so one can be spoiled.
struct GameContentCopy : ::testing::Test {
    // The last folder must be called "game", because the expected messages begin with that name.
    // The folder above it carries the process id, and TearDown removes that one, so nothing is
    // left behind.
    fs::path root = fs::temp_directory_path() / ("tt_names_" + std::to_string(::getpid())) / "game";
    fs::path kitchen = root / "rooms/kitchen/KitchenScene.json";

    void SetUp() override {
        Log::clear();
        fs::path source = fs::path(TT_SOURCE_DIR) / "game";
        for (const auto& entry : fs::recursive_directory_iterator(source)) {
            if (entry.path().extension() != ".json") continue;
            // Keeps the path below the source folder, so the kitchen scene ends up at
            // rooms/kitchen/KitchenScene.json under the copy as well.
            fs::path to = root / fs::relative(entry.path(), source);
            fs::create_directories(to.parent_path());
            fs::copy_file(entry.path(), to, fs::copy_options::overwrite_existing);
        }
    }
    void TearDown() override { fs::remove_all(root.parent_path()); }

    void replaceInKitchen(const std::string& from, const std::string& to) { replaceIn(kitchen, from, to); }
    // Replaces the first match only, so the text searched for must be long enough to hit the
    // intended place.
    void replaceIn(const fs::path& file, const std::string& from, const std::string& to) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        std::string s = text.str();
        std::size_t at = s.find(from);
        // Text that is no longer in the scene file must fail here, or the test would go on with an
        // unspoiled copy. The assertion leaves this helper but not the test that called it.
        ASSERT_NE(at, std::string::npos) << from;
        s.replace(at, from.size(), to);
        std::ofstream(file) << s;
    }
};

TEST_F(GameContentCopy, RenamedObjectAndHandlerFailTheCheck) {
    // The untouched copy must give 0 problems, so that the 2 found later can be put down to the
    // two edits.
    EXPECT_EQ(checkContent({root}, gameTypes()), 0);
    Log::clear();
    replaceInKitchen("{\"name\": \"arrowOnTap\"", "{\"name\": \"arrowOnTop\"");
    // Changes only the case of one letter, which is enough to miss the handler, since names are
    // compared exactly.
    replaceInKitchen("\"TouchUp\": \"ClickTap\"", "\"TouchUp\": \"clickTap\"");
    EXPECT_EQ(checkContent({root}, gameTypes()), 2);
    EXPECT_EQ(errorLines(),
              (std::vector<std::string>{
                  "game/rooms/kitchen/KitchenScene.json: sink/tap/handle: no handler \"clickTap\" on \"KitchenScene\" "
                  "(TapButton calls it)",
                  "game/rooms/kitchen/KitchenScene.json: KitchenScene: no object \"arrowOnTap\" (KitchenScene looks it up)"}));
}

// A button that passes a number its handler does not act on would leave the room waiting for ever.
TEST_F(GameContentCopy, AButtonPassingANumberItsHandlerDoesNotTakeFailsTheCheck) {
    const fs::path bedroom = root / "rooms/bedroom/BedroomScene.json";
    replaceIn(bedroom, "\"TouchUp\": \"floorWallBtns\", \"ObjectNumber\": 2", "\"TouchUp\": \"floorWallBtns\", \"ObjectNumber\": 3");
    // Takes the number out altogether. The button then passes 0, which is outside the range 1 to 4
    // just as 3 is outside 1 to 2 above.
    replaceIn(bedroom, "\"TouchUp\": \"clickFloors\", \"ObjectNumber\": 4", "\"TouchUp\": \"clickFloors\"");
    EXPECT_EQ(checkContent({root}, gameTypes()), 2);
    EXPECT_EQ(errorLines(),
              (std::vector<std::string>{
                  "game/rooms/bedroom/BedroomScene.json: floorbtn: \"floorWallBtns\" on \"BedroomScene\" acts on a "
                  "number from 1 to 2, but TapButton passes 3",
                  "game/rooms/bedroom/BedroomScene.json: choices/floorPopup/floor4: \"clickFloors\" on \"BedroomScene\" "
                  "acts on a number from 1 to 4, but TapButton passes 0"}));
}

// A behaviour that declares one name of each kind.
struct Seeker : Behaviour {
    // The constants below are built with this object during static initialization. Being
    // constinit, it is ready before any of them runs its constructor.
    static constinit inline Names names{"Seeker"};
};
const Object lamp{Seeker::names, "lamp"};
// Stands for cup1, cup2 and cup3, and each of them is checked as a name of its own.
const ObjectSeries cups{Seeker::names, "cup", 1, 3};
const Tag dusty{Seeker::names, "Dusty"};
const State glow{Seeker::names, "Glow"};
const Sound chime{Seeker::names, "chime"};
// Needs to exist in some scene, not in each scene that carries the behaviour, so a miss can be
// reported only after all scenes have been seen.
const Object keeper{Seeker::names, "keeper", Scope::AnyScene};
const Handler polish{Seeker::names, "polish"};

struct Kinds : ::testing::Test {
    Engine e;
    ComponentRegistry registry;
    Kinds() {
        Log::clear();
        registry.add<Seeker>("Seeker");
        // Tells the check which handlers an Animator will call: one call for each event of each
        // state, aimed at the Animator's own object.
        registry.add<Animator>("Animator").callsHandlers([](const Animator& a, std::vector<HandlerCall>& out) {
            for (const auto& [name, state] : a.states.byName)
                for (const AnimationEvent& ev : state.events) out.push_back({&a.gameObject(), ev.handler});
        });
    }
};

TEST_F(Kinds, EachKindIsLookedForInTheSceneThatCarriesTheBehaviour) {
    // This scene has everything Seeker looks up in its own scene. Its one fault is the event that
    // calls "polsh", while "polish" is a declared handler.
    Scene full("Full");
    GameObject& room = full.create("room");
    room.add<Seeker>();
    full.create("lamp");
    for (const char* cup : {"cup1", "cup2", "cup3"}) full.create(cup).tag = "Dusty";
    full.create("chime").add<AudioSource>();
    full.create("glower").add<Animator>().states.byName["Glow"];
    auto& events = room.add<Animator>().states.byName["Shine"].events;
    events.push_back({0.2f, "polish", std::nullopt});
    events.push_back({0.5f, "polsh", std::nullopt});
    Scene bare("Bare");
    bare.create("room").add<Seeker>();
    bare.create("cup2");
    // The object exists but has no AudioSource, so the message must name the missing component and
    // not a missing object.
    bare.create("chime");

    NameCheck check(registry);
    std::vector<std::string> problems;
    check.scene(full, "Full.json", problems);
    check.scene(bare, "Bare.json", problems);
    // Only now is it known that no scene holds "keeper", which is why its problem comes last and
    // names no file.
    check.finish(problems);
    EXPECT_EQ(problems, (std::vector<std::string>{
                            "Full.json: room: no handler \"polsh\" on \"room\" (Animator calls it)",
                            "Bare.json: room: no object \"lamp\" (Seeker looks it up)",
                            "Bare.json: room: no object \"cup1\" (Seeker looks it up)",
                            "Bare.json: room: no object \"cup3\" (Seeker looks it up)",
                            "Bare.json: room: no object tagged \"Dusty\" (Seeker looks it up)",
                            "Bare.json: room: no animation state \"Glow\" (Seeker looks it up)",
                            "Bare.json: room: no AudioSource on \"chime\" (Seeker looks it up)",
                            "in no scene: no object \"keeper\" (Seeker looks it up)",
                        }));
}

TEST_F(Kinds, AMissAtRunTimeLogsOneErrorLineNamingTheBehaviour) {
    auto scene = std::make_unique<Scene>("Room");
    scene->create("lamp").setActive(false);
    scene->create("cup2");
    // Hands the scene over to the engine. The local pointer is empty from here on.
    e.scenes().setActive(std::move(scene));

    EXPECT_EQ(lamp.find(), nullptr);  // inactive: not found, and no miss
    EXPECT_NE(lamp.findIncludingInactive(), nullptr);
    EXPECT_NE(cups(2).find(), nullptr);
    // Three misses of the same name must leave one error line, so a lookup made every frame does
    // not flood the log.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(cups(3).find(), nullptr);
    // Asking for a number outside 1 to 3 already logs the error, without a call to find().
    cups(4);
    chime.play();
    EXPECT_EQ(errorLines(), (std::vector<std::string>{"Seeker looks up \"cup3\": no such object",
                                                      "Seeker looks up \"cup4\": outside the series cup1..3",
                                                      "Seeker looks up \"chime\": no such object"}));
}

}  // namespace
