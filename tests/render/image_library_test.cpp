/*
 * Writes a manifest into a temporary folder, loads it into the shared ImageLibrary and checks
 * which file is chosen for a shown size and which entries are refused. Each test writes its own
 * manifest, and TearDown removes the folder.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "runtime/core/Log.h"
#include "runtime/render/ImageLibrary.h"

using namespace tt;

namespace {

struct ImageLibraryTest : ::testing::Test {
    std::filesystem::path root = std::filesystem::temp_directory_path() /
                                 ("tt_image_library_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    void TearDown() override { std::filesystem::remove_all(root); }
    void manifest(const std::string& text) {
        std::filesystem::create_directories(root / "art");
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // load reads it. The log is cleared in between, so that later line counts cover this load
        // alone.
        std::ofstream(root / "art/manifest.json") << text;
        Log::clear();
        ImageLibrary::instance().load(root.string());
    }
};

TEST_F(ImageLibraryTest, APictureShowsInTheSmallestSizeSharpEnoughElseItsLargest) {
    manifest(R"({
        "lib/room": {"files": {"240": "art/240/room.png", "30": "art/30/room.png", "120": "art/120/room.png"},
                     "width": 17.8, "height": 10, "opaque": true},
        "lib/one": {"file": "art/one.png", "width": 1, "height": 1}
    })");
    ImageLibrary& library = ImageLibrary::instance();
    const ImageInfo& room = library.find("lib/room");
    EXPECT_TRUE(room.opaque);
    // The smallest size that is at least the shown one wins: 30 still takes the 30 file, 30.5
    // needs the 120 one, and 900, above them all, falls back to 240. The manifest lists the sizes
    // unsorted, so its order cannot decide.
    const std::pair<float, std::string> cases[] = {{0, "art/30/room.png"},    {14, "art/30/room.png"},
                                                   {30, "art/30/room.png"},   {30.5f, "art/120/room.png"},
                                                   {108, "art/120/room.png"}, {216, "art/240/room.png"},
                                                   {900, "art/240/room.png"}};
    for (const auto& [shown, file] : cases) EXPECT_EQ(room.sizeFor(shown).file, file) << shown;
    const ImageInfo& one = library.find("lib/one");
    EXPECT_FALSE(one.opaque);
    // An entry with a single file has no choice to make and gives it for any shown size.
    EXPECT_EQ(one.sizeFor(500).file, "art/one.png");
    EXPECT_EQ(one.sizeFor(1).file, "art/one.png");
}

TEST_F(ImageLibraryTest, AnEntryWithoutAFileIsIncomplete) {
    manifest(R"({"lib/none": {"files": {}, "width": 1, "height": 1},
                 "lib/bad": {"files": {"big": "art/x.png"}, "width": 1, "height": 1}})");
    // One line for each entry: an empty set of files and a size key that is not a number are both
    // refused, and neither id is registered.
    EXPECT_EQ(Log::lines().size(), 2u);
    EXPECT_FALSE(ImageLibrary::instance().has("lib/none"));
    EXPECT_FALSE(ImageLibrary::instance().has("lib/bad"));
}

}  // namespace
