/*
 * Checks how ImageLibrary reads a manifest and picks a file for the size a picture is shown at.
 * Each test writes a small manifest into its own folder, loads it into the shared library, then
 * looks entries up by name. Faulty entries are judged both by what the library leaves out and by
 * the number of lines logged.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "runtime/core/Log.h"
#include "runtime/render/ImageLibrary.h"
#include "tests/TestFolder.h"

using namespace tt;

namespace {

struct ImageLibraryTest : ::testing::Test {
    testing_support::TestFolder folder{"image_library"};
    // Refers into `folder`, so it must stay declared after it.
    const std::filesystem::path& root = folder.path();
    // Clears the log just before loading, so the lines a test counts come from this load alone.
    void manifest(const std::string& text) {
        std::filesystem::create_directories(root / "art");
        std::ofstream(root / "art/manifest.json") << text;
        Log::clear();
        ImageLibrary::instance().load(root.string());
    }
};

TEST_F(ImageLibraryTest, APictureShowsInTheSmallestSizeSharpEnoughElseItsLargest) {
    // The sizes are listed out of order on purpose: the choice must go by their numbers and not by
    // their place in the file.
    manifest(R"({
        "lib/room": {"files": {"240": "art/240/room.png", "30": "art/30/room.png", "120": "art/120/room.png"},
                     "width": 17.8, "height": 10, "opaque": true},
        "lib/one": {"file": "art/one.png", "width": 1, "height": 1}
    })");
    ImageLibrary& library = ImageLibrary::instance();
    const ImageInfo& room = library.find("lib/room");
    EXPECT_TRUE(room.opaque);
    // A size is sharp enough up to and including its own number: 30 still takes the 30 file, 30.5
    // moves on to 120, and 900 exceeds them all and falls back to 240.
    const std::pair<float, std::string> cases[] = {{0, "art/30/room.png"},    {14, "art/30/room.png"},
                                                   {30, "art/30/room.png"},   {30.5f, "art/120/room.png"},
                                                   {108, "art/120/room.png"}, {216, "art/240/room.png"},
                                                   {900, "art/240/room.png"}};
    for (const auto& [shown, file] : cases) EXPECT_EQ(room.sizeFor(shown).file, file) << shown;
    const ImageInfo& one = library.find("lib/one");
    EXPECT_FALSE(one.opaque);
    // With a single file there is nothing to choose, whatever size is asked for.
    EXPECT_EQ(one.sizeFor(500).file, "art/one.png");
    EXPECT_EQ(one.sizeFor(1).file, "art/one.png");
}

TEST_F(ImageLibraryTest, AnEntryWithoutAFileIsIncomplete) {
    manifest(R"({"lib/none": {"files": {}, "width": 1, "height": 1},
                 "lib/bad": {"files": {"big": "art/x.png"}, "width": 1, "height": 1}})");
    // One line for each rejected entry: an empty file list, and a size that is not a number.
    EXPECT_EQ(Log::lines().size(), 2u);
    EXPECT_FALSE(ImageLibrary::instance().has("lib/none"));
    EXPECT_FALSE(ImageLibrary::instance().has("lib/bad"));
}

// The art around a backdrop is a picture of its own, shown beside the frame, in the backdrop's unit
// picture space from its box; an "around" that cannot be read leaves the backdrop with its edges.
TEST_F(ImageLibraryTest, TheArtAroundABackdropIsAPictureWhoseBoxSaysWhereTheBackdropLies) {
    // The box is given as left, top, width and height but kept as two corners: -0.25 + 1.5 = 1.25
    // and -0.4 + 1.8 = 1.4. "lib/flat" has a box of no width, and "lib/bare" has no files for its
    // art.
    manifest(R"({
        "lib/bg": {"files": {"80": "art/80/bg.png"}, "width": 17.8, "height": 10,
                   "around": {"files": {"60": "art/60/bg.around.png", "40": "art/40/bg.around.png"},
                              "box": [-0.25, -0.4, 1.5, 1.8]}},
        "lib/flat": {"file": "art/flat.png", "width": 1, "height": 1,
                     "around": {"files": {"40": "art/40/flat.around.png"}, "box": [0, 0, 0, 1]}},
        "lib/bare": {"file": "art/bare.png", "width": 1, "height": 1, "around": {"box": [-1, -1, 3, 3]}}
    })");
    ImageLibrary& library = ImageLibrary::instance();
    const ImageInfo& bg = library.find("lib/bg");
    ASSERT_TRUE(bg.around);
    EXPECT_EQ(bg.around->image, "lib/bg.around");
    EXPECT_FLOAT_EQ(bg.around->u0, -0.25f);
    EXPECT_FLOAT_EQ(bg.around->v0, -0.4f);
    EXPECT_FLOAT_EQ(bg.around->u1, 1.25f);
    EXPECT_FLOAT_EQ(bg.around->v1, 1.4f);
    EXPECT_FALSE(bg.beside);
    const ImageInfo& beside = library.find("lib/bg.around");
    EXPECT_TRUE(beside.beside);
    // The backdrop's size times the box's: 17.8 * 1.5 = 26.7 wide and 10 * 1.8 = 18 high.
    EXPECT_NEAR(beside.size.x, 26.7f, 1e-4f);
    EXPECT_NEAR(beside.size.y, 18, 1e-4f);
    EXPECT_EQ(beside.sizeFor(39).file, "art/40/bg.around.png");
    EXPECT_EQ(beside.sizeFor(72).file, "art/60/bg.around.png");
    // Only the art around is dropped. The backdrop's own entry is still found, and no ".around"
    // picture is registered for it.
    for (const char* broken : {"lib/flat", "lib/bare"}) {
        EXPECT_FALSE(library.find(broken).around) << broken;
        EXPECT_FALSE(library.has(std::string(broken) + ".around")) << broken;
    }
    EXPECT_EQ(Log::lines().size(), 2u);
}

}  // namespace
