/*
 * Checks the file helpers against real files: reading with a size limit, listing a folder tree,
 * atomic writing and making folders. Each fixture test works in a temporary folder that is emptied
 * before and removed after it. Failures are expected as return values plus an error text, so the
 * tests look at both. One separate test needs no folder and only asks where the program lies.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "runtime/filesystem/FileSystem.h"

namespace fs = std::filesystem;

namespace {

// The process id in the folder name keeps parallel test processes apart, and the removal in SetUp
// clears what an interrupted run may have left under the same name.
struct FileSystemTest : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("tt_files_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
               std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // Makes parent folders first, because an ofstream cannot. Binary mode writes the bytes
    // unchanged.
    void put(const fs::path& file, const std::string& text) {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
};

TEST_F(FileSystemTest, ReadGivesTheBytesOrSaysWhy) {
    // The length 4 is given explicitly; built from the literal alone, the string would end at the
    // zero byte and hold just x.
    put(dir / "a.bin", std::string("x\0y\n", 4));
    EXPECT_EQ(tt::files::read(dir / "a.bin"), std::string("x\0y\n", 4));
    std::string error;
    EXPECT_FALSE(tt::files::read(dir / "missing.json", &error));
    EXPECT_NE(error.find("missing.json"), std::string::npos);
}

// Reading stops at the limit, whether the size is known beforehand (a file) or not (a device).
TEST_F(FileSystemTest, ReadRefusesWhatGoesPastItsLimitNamingTheFileAndItsSize) {
    // The limit is inclusive: ten bytes pass a limit of 10, eleven do not.
    put(dir / "ten.txt", std::string(10, 'a'));
    put(dir / "eleven.txt", std::string(11, 'a'));
    EXPECT_EQ(tt::files::read(dir / "ten.txt", nullptr, 10), std::string(10, 'a'));
    struct Case {
        fs::path file;
        std::string message;
    };
    // The two messages differ because a device has no size to report: the first can name 11 bytes,
    // the second only that the data goes on.
    const Case cases[] = {
        {dir / "eleven.txt", "cannot read " + (dir / "eleven.txt").string() + ": it is 11 bytes, more than the 10 bytes read"},
        {"/dev/zero", "cannot read /dev/zero: it goes on past the 10 bytes read"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(tt::files::read(c.file, &error, 10)) << c.file;
        EXPECT_EQ(error, c.message);
    }
    std::string error;
    // /dev/zero never ends, so without a default limit this call would not return.
    EXPECT_FALSE(tt::files::read("/dev/zero", &error)) << "the default limit holds too";
}

TEST_F(FileSystemTest, ListFolderTakesSubfoldersInSortedOrder) {
    // Created in another order than expected back. Whole paths are sorted, so a/pieces/ comes
    // before a/z.json, and both before b.json.
    put(dir / "b.json", "");
    put(dir / "a" / "z.json", "");
    put(dir / "a" / "pieces" / "c.piece.json", "");
    tt::files::FolderListing listing = tt::files::listFolder(dir);
    EXPECT_TRUE(listing.exists);
    EXPECT_TRUE(listing.error.empty());
    EXPECT_EQ(listing.files, (std::vector<fs::path>{dir / "a" / "pieces" / "c.piece.json", dir / "a" / "z.json", dir / "b.json"}));
    EXPECT_FALSE(tt::files::listFolder(dir / "none").exists);
    // A plain file does not count as an existing folder.
    EXPECT_FALSE(tt::files::listFolder(dir / "b.json").exists);
}

TEST_F(FileSystemTest, WriteAtomicallyReplacesAndLeavesNoTemporaryFile) {
    std::string error;
    ASSERT_TRUE(tt::files::writeAtomically(dir / "p.json", "old", error)) << error;
    ASSERT_TRUE(tt::files::writeAtomically(dir / "p.json", "new", error)) << error;
    EXPECT_EQ(tt::files::read(dir / "p.json"), "new");
    // The listing must be exactly this one file, so a leftover temporary file beside it would show
    // up here.
    EXPECT_EQ(tt::files::listFolder(dir).files, std::vector<fs::path>{dir / "p.json"});
}

TEST_F(FileSystemTest, WriteIntoAMissingFolderFailsUntilTheFolderIsMade) {
    std::string error;
    EXPECT_FALSE(tt::files::writeAtomically(dir / "sub" / "p.json", "x", error));
    EXPECT_NE(error.find("sub"), std::string::npos);
    // Makes sub and deeper in one call; the write above failed because it does not create folders
    // itself.
    ASSERT_TRUE(tt::files::makeFolder(dir / "sub" / "deeper", error)) << error;
    EXPECT_TRUE(tt::files::writeAtomically(dir / "sub" / "deeper" / "p.json", "x", error)) << error;
    // A plain file stands where a parent folder would be needed, so the folder cannot be made.
    put(dir / "plain", "");
    EXPECT_FALSE(tt::files::makeFolder(dir / "plain" / "x", error));
}

// The asset tree is found beside the program.
TEST(FileSystemPlaces, ProgramFolderHoldsTheRunningProgram) {
    EXPECT_TRUE(fs::exists(tt::files::programFolder() / "tidytime_tests"));
}

}  // namespace
