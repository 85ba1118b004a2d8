/*
 * Writes scene files into a temporary folder, loads them through SceneFileSource or checkContent,
 * and compares the outcome with the errors left in the log. The fixture holds the folder and an
 * initially bare component registry. The log is shared by the whole process, so a test has to
 * start from a cleared one for its error count to mean anything. The limits exercised are nesting
 * depth, number of includes and number of objects.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "runtime/PictureCheck.h"
#include "runtime/content/ContentCheck.h"
#include "runtime/content/ContentModule.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"
#include "runtime/render/RenderModule.h"

using namespace tt;
namespace fs = std::filesystem;

namespace {

// Hostile scene files made on the spot: each is refused with one message naming the file and the
// limit, instead of a stack overflow or a load that never ends.
struct SceneLimits : ::testing::Test {
    // The test's name and the process id are both in the folder name, so tests running in parallel
    // processes do not delete each other's files.
    fs::path dir = fs::temp_directory_path() /
                   ("tt_limits_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
                    std::to_string(::getpid()));
    ComponentRegistry registry;
    void SetUp() override {
        fs::remove_all(dir);
        // An ofstream does not create folders, so t/pieces must exist before a test writes a piece
        // there.
        fs::create_directories(dir / "t" / "pieces");
        Log::clear();
    }
    void TearDown() override { fs::remove_all(dir); }
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // source reads it. Writing a name again replaces the old text.
    void write(const std::string& file, const std::string& text) { std::ofstream(dir / file) << text; }
    // Returns the text of the last error, or an empty string when there is none. A count other
    // than one fails the test without stopping it, so the caller's own checks still run.
    std::string onlyError() {
        std::string found;
        int errors = 0;
        for (const LogLine& line : Log::lines())
            if (line.level == LogLevel::Error) {
                ++errors;
                found = line.text;
            }
        EXPECT_EQ(errors, 1);
        return found;
    }
};

// Builds levels objects around one leaf: nested(2) is n, holding n, holding leaf. The string is
// put together in loops, so the helper itself does not recurse.
std::string nested(int levels) {
    std::string text;
    for (int i = 0; i < levels; ++i) text += "{\"name\": \"n\", \"children\": [";
    text += "{\"name\": \"leaf\"}";
    for (int i = 0; i < levels; ++i) text += "]}";
    return text;
}

TEST_F(SceneLimits, DeepNestingIsRefused) {
    for (int levels : {5000, 20000}) {
        SCOPED_TRACE(levels);
        Log::clear();
        write("Deep.json", "{\"objects\": [" + nested(levels) + "]}");
        SceneFileSource source{{dir}, registry};
        EXPECT_EQ(source.build("Deep"), nullptr);
        std::string error = onlyError();
        EXPECT_NE(error.find("Deep.json"), std::string::npos) << error;
        EXPECT_NE(error.find("nested more than 100 levels deep; the scene is not loaded"), std::string::npos) << error;
    }
    // Counterpart within the limit: 60 levels must load. Its brackets nest 123 deep (2 outer, 2
    // per level, 1 leaf), so the limit of 100 cannot be counting brackets.
    Log::clear();
    write("Deep.json", "{\"objects\": [" + nested(60) + "]}");
    SceneFileSource source{{dir}, registry};
    EXPECT_NE(source.build("Deep"), nullptr);
}

TEST_F(SceneLimits, PiecesThatMultiplyAreRefused) {
    // Each piece includes the next one ten times, and P8 holds ten plain objects. Fully expanded,
    // P1 would need 10,000 includes of P5 alone and end in 100 million objects, although the files
    // are tiny.
    for (int i = 1; i <= 8; ++i) {
        std::string list;
        for (int k = 0; k < 10; ++k)
            list += std::string(k ? ", " : "") + (i < 8 ? "{\"include\": \"t/P" + std::to_string(i + 1) + "\"}" : "{\"name\": \"x\"}");
        write("t/pieces/P" + std::to_string(i) + ".piece.json", "[" + list + "]");
    }
    write("Many.json", R"({"objects": [{"include": "t/P1"}]})");
    SceneFileSource source{{dir}, registry};
    EXPECT_EQ(source.build("Many"), nullptr);
    EXPECT_NE(onlyError().find("more than 2000 includes; the scene is not loaded"), std::string::npos);
}

TEST_F(SceneLimits, TooManyObjectsAreRefused) {
    std::string list;
    // One object past the limit: indexes run from 0 to 20000, so the message must point at
    // /objects/20000.
    for (int i = 0; i < 20001; ++i) list += std::string(i ? ", " : "") + "{\"name\": \"o\"}";
    write("Crowd.json", "{\"objects\": [" + list + "]}");
    SceneFileSource source{{dir}, registry};
    EXPECT_EQ(source.build("Crowd"), nullptr);
    EXPECT_NE(onlyError().find("/objects/20000: more than 20000 objects; the scene is not loaded"), std::string::npos);
}

}  // namespace

namespace {

// The content check reports a scene the game asks for that is valid JSON but no scene, and
// pictures the art manifest does not hold.
TEST_F(SceneLimits, CheckContentReportsNonScenesAndMissingPictures) {
    // Lamp.json has a sprite, so the render types are registered here. The other tests' files use
    // only names, children and includes.
    registerRenderTypes(registry);
    write("BathroomScene.json", "[1,2,3]");
    write("Lamp.json", R"({"objects": [{"name": "lamp", "sprite": {"image": "nowhere/lamp"}}]})");
    ContentExpectations expected;
    // Each name fails in its own way: one file is an array, one names an unknown picture, one has
    // no file. Hence the count of 3.
    expected.scenes = {"BathroomScene", "Lamp", "Attic"};
    expected.eachScene = checkPictures;
    EXPECT_EQ(checkContent({dir}, registry, expected), 3);
    std::vector<std::string> errors;
    for (const LogLine& line : Log::lines())
        if (line.level == LogLevel::Error) errors.push_back(line.text);
    const std::string folder = dir.filename().string();
    // The vectors are compared whole, so order counts and an additional error fails the test. Lamp
    // comes first here although it is asked for second.
    const std::vector<std::string> want = {
        folder + "/Lamp.json: lamp: no picture \"nowhere/lamp\" in the art manifest",
        folder + "/BathroomScene.json: expected a scene (an object with \"objects\"), got other JSON",
        "scene \"Attic\" is asked for, but no scene file has that name"};
    EXPECT_EQ(errors, want);
}

}  // namespace
