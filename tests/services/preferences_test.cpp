/*
 * Checks that preferences survive a save and reload, and that a save which fails or meets a file
 * it cannot read does not destroy what is on disk. The tests use real files: one Preferences
 * object is filled and saved, then a second one on the same folder, or a plain read of the file,
 * shows what was written. Trouble is provoked through the file system, with broken JSON, removed
 * permissions or a low file size limit, and observed through the result of save() and the shared
 * log. The fixture clears both folder and log before a test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>
#include <sys/resource.h>
#include <unistd.h>

#include "runtime/core/Log.h"
#include "runtime/filesystem/FileSystem.h"
#include "runtime/services/Preferences.h"

using namespace tt;
namespace fs = std::filesystem;

namespace {

// Gives an empty string when the file cannot be opened, so a missing file and an empty one look
// the same to the caller.
std::string readFile(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The folder name joins the test name and the process id, so test processes running side by side
// do not share files. SetUp removes the folder but does not create it: a test that plants files
// must create it first.
struct PreferencesTest : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("tt_prefs_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
               std::to_string(::getpid()));
        fs::remove_all(dir);
        Log::clear();
    }
    void TearDown() override { fs::remove_all(dir); }
    // Counts direct entries, subfolders included. It throws if the folder does not exist, so call
    // it after a successful save.
    std::size_t filesInDir() const {
        std::size_t n = 0;
        for ([[maybe_unused]] auto& e : fs::directory_iterator(dir)) ++n;
        return n;
    }
};

// The process may not write files beyond `bytes` while it lives, as on a full disk.
struct FileSizeLimit {
    rlimit old{};
    void (*oldHandler)(int);
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old);
        // Writing past the limit raises SIGXFSZ, which by default ends the process. With the
        // signal ignored, the write fails with an error instead.
        oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lim = old;
        // Only the soft limit goes down; the hard one stays, so the destructor can raise the soft
        // limit again without privileges.
        lim.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lim);
    }
    ~FileSizeLimit() {
        // The limit is restored before the signal handler, so there is no moment when a write over
        // the low limit could end the process.
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
    }
};

TEST_F(PreferencesTest, RoundTripKeepsEachValueAndItsType) {
    {
        Preferences p(dir);
        p.setInt("PrivacyCheck", 1);
        p.setInt("Consent", 0);
        p.setFloat("volume", 2.0f);
        p.setString("name", "egg \"beater\"");
        ASSERT_TRUE(p.save());
    }
    Preferences q(dir);
    EXPECT_EQ(q.getInt("PrivacyCheck"), 1);
    EXPECT_TRUE(q.hasKey("Consent"));
    // The fallback 7 tells a stored 0 from a missing key, which would give 7.
    EXPECT_EQ(q.getInt("Consent", 7), 0);
    EXPECT_EQ(q.getFloat("volume"), 2.0f);
    EXPECT_EQ(q.getInt("volume", -1), -1);  // a float is not an int
    EXPECT_EQ(q.getString("name"), "egg \"beater\"");
    EXPECT_FALSE(q.hasKey("missing"));
    EXPECT_EQ(q.getString("missing", "x"), "x");
    EXPECT_EQ(filesInDir(), 1u);  // no temporary file is left behind
}

TEST_F(PreferencesTest, FailedWriteKeepsThePreviousFileAndReportsFailure) {
    Preferences p(dir);
    p.setInt("PrivacyCheck", 1);
    ASSERT_TRUE(p.save());
    std::string before = readFile(p.file());

    // 4096 characters cannot fit under the 64 byte limit below, whatever else the file holds.
    p.setString("long", std::string(4096, 'x'));
    bool saved;
    {
        // The limit binds the whole process, so it covers just the save; the result is checked
        // after the block, where test output is no longer limited.
        FileSizeLimit limit(64);
        saved = p.save();
    }
    EXPECT_FALSE(saved);
    EXPECT_TRUE(Log::contains("cannot save preferences"));
    EXPECT_EQ(readFile(p.file()), before);
    EXPECT_EQ(filesInDir(), 1u);
    Preferences reread(dir);
    EXPECT_EQ(reread.getInt("PrivacyCheck"), 1);
    EXPECT_FALSE(reread.hasKey("long"));
}

TEST_F(PreferencesTest, FolderThatCannotBeMadeIsAFailure) {
    fs::create_directories(dir);
    // A path cannot lead through a regular file, so the folder below it cannot be created even by
    // root, whom permissions would not stop.
    std::ofstream(dir / "blocker") << "a file where a folder should be";
    Preferences p(dir / "blocker" / "tidytime");
    p.setInt("Consent", 0);
    EXPECT_FALSE(p.save());
    EXPECT_TRUE(Log::contains("blocker"));
}

TEST_F(PreferencesTest, BrokenFileIsReportedAndStartsEmpty) {
    fs::create_directories(dir);
    std::ofstream(dir / "preferences.json") << "{ not json";
    Preferences p(dir);
    EXPECT_FALSE(p.hasKey("PrivacyCheck"));
    EXPECT_TRUE(Log::contains((dir / "preferences.json").string()));
}

TEST_F(PreferencesTest, DefaultFolderFollowsXdgThenHome) {
    std::string oldXdg = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("XDG_DATA_HOME", "/data/x", 1);
    setenv("HOME", "/home/kid", 1);
    EXPECT_EQ(Preferences::defaultDirectory(), fs::path("/data/x/tidytime"));
    // A variable that is set but empty counts as absent, so the folder falls back to HOME. The
    // checks are EXPECT, not ASSERT, so a mismatch still reaches the restoring calls below.
    setenv("XDG_DATA_HOME", "", 1);
    EXPECT_EQ(Preferences::defaultDirectory(), fs::path("/home/kid/.local/share/tidytime"));
    setenv("XDG_DATA_HOME", oldXdg.c_str(), 1);
    setenv("HOME", oldHome.c_str(), 1);
}

TEST_F(PreferencesTest, SharedStoreCanBePointedElsewhere) {
    Preferences::useSharedDirectory(dir);
    Preferences::shared().setInt("PrivacyCheck", 1);
    ASSERT_TRUE(Preferences::shared().save());
    EXPECT_EQ(Preferences(dir).getInt("PrivacyCheck"), 1);
}

}  // namespace

namespace {

// Stored values the store cannot give count as no answer, yet the next save writes them back as they
// were (the game's own keys beside them are saved as usual); setting or deleting such a key replaces it.
TEST_F(PreferencesTest, ValuesTheStoreCannotGiveAreNoValueButKeptBySaves) {
    fs::create_directories(dir);
    // The first two are 2^32 + 1 and its negative: cut to 32 bits they would read as 1 and -1, so
    // getting the fallback 7 shows that nothing was truncated. The third is 2^64 - 1, beyond a
    // signed 64-bit integer, and 1e308 fits a double but not a float. The rest are not numbers at
    // all.
    for (const char* stored : {"4294967297", "-4294967297", "18446744073709551615", "1e308", "[1, \"two\"]",
                               "{\"a\": null}", "true", "null"}) {
        // The same value goes under three keys with different fates: Other is left alone, Gone is
        // deleted and Mine is overwritten.
        std::ofstream(dir / "preferences.json") << "{\"Other\": " << stored << ", \"Gone\": " << stored
                                                << ", \"Mine\": " << stored << "}";
        Preferences p(dir);
        EXPECT_FALSE(p.hasKey("Other")) << stored;
        EXPECT_EQ(p.getInt("Other", 7), 7) << stored;
        EXPECT_EQ(p.getFloat("Other", 7), 7) << stored;
        p.setInt("Mine", 1);
        p.deleteKey("Gone");
        p.setInt("Consent", 1);
        ASSERT_TRUE(p.save()) << stored;

        nlohmann::json saved = nlohmann::json::parse(readFile(dir / "preferences.json"));
        // Both sides are compared as parsed JSON, so a change of spacing or number format does not
        // matter.
        EXPECT_EQ(saved["Other"], nlohmann::json::parse(stored)) << stored;
        EXPECT_FALSE(saved.contains("Gone")) << stored;
        EXPECT_EQ(saved["Mine"], 1) << stored;
        EXPECT_EQ(Preferences(dir).getInt("Consent"), 1) << stored;
    }
}

// A fresh temporary may be another copy of the game saving at this moment: only old ones go.
TEST_F(PreferencesTest, StaleTemporaryFilesOfAKilledSaveAreRemoved) {
    fs::create_directories(dir);
    std::ofstream(dir / "preferences.json.a1B2c3") << "half";
    // Only this file is backdated, by five minutes; the others have just been written. Of the four
    // files one goes, hence the count of 1.
    fs::last_write_time(dir / "preferences.json.a1B2c3", fs::file_time_type::clock::now() - std::chrono::minutes(5));
    std::ofstream(dir / "preferences.json.d4E5f6") << "being saved";
    std::ofstream(dir / "preferences.json.keep") << "other";
    std::ofstream(dir / "preferences.json") << "{}";
    EXPECT_EQ(files::removeStaleTemporaries(dir / "preferences.json"), 1);
    EXPECT_FALSE(fs::exists(dir / "preferences.json.a1B2c3"));
    EXPECT_TRUE(fs::exists(dir / "preferences.json.d4E5f6"));
    EXPECT_TRUE(fs::exists(dir / "preferences.json.keep"));
    EXPECT_TRUE(fs::exists(dir / "preferences.json"));
}

}  // namespace

namespace {

// A store that is there but cannot be read is reported, counts as empty and stays on disk.
TEST_F(PreferencesTest, UnreadableFileIsReportedAndKept) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
    fs::create_directories(dir);
    std::ofstream(dir / "preferences.json") << "{\"Consent\": 0}";
    fs::permissions(dir / "preferences.json", fs::perms::none);
    Preferences p(dir);
    EXPECT_FALSE(p.hasKey("Consent"));
    EXPECT_TRUE(Log::contains("cannot be read"));
    // The permissions must come back before the test can read the content itself.
    fs::permissions(dir / "preferences.json", fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(readFile(dir / "preferences.json"), "{\"Consent\": 0}");
}

}  // namespace

namespace {

// One way for a store to be unreadable. The maker is a plain function pointer, so the lambdas in
// the table cannot capture anything and get the path as an argument.
struct UnreadableStore {
    const char* what;
    void (*make)(const fs::path& file);
    bool needsAUser;  // root reads every file
};

// What cannot be read is never saved over: the first save moves it aside, once, under a free name.
TEST_F(PreferencesTest, UnreadableStoreIsMovedAsideByTheFirstSave) {
    const UnreadableStore cases[] = {
        {"not JSON", [](const fs::path& f) { std::ofstream(f) << "{ not json"; }, false},
        {"a folder", [](const fs::path& f) { fs::create_directories(f); std::ofstream(f / "note") << "kept"; }, false},
        {"too large",
         [](const fs::path& f) {
             // 2u << 20 is 2,097,152 padding characters. The JSON is valid, so size is the sole
             // reason to refuse it.
             std::ofstream(f) << "{\"Consent\": 0, \"pad\": \"" << std::string(2u << 20, 'x') << "\"}";
         },
         false},
        {"no permission",
         [](const fs::path& f) {
             std::ofstream(f) << "{\"Consent\": 0}";
             fs::permissions(f, fs::perms::none);
         },
         true},
    };
    for (const UnreadableStore& c : cases) {
        if (c.needsAUser && ::geteuid() == 0) continue;
        SCOPED_TRACE(c.what);
        // Without a new folder, the file moved aside in the previous case would still hold the
        // name ending in -2.
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Takes the first name for a moved file, so the move has to go on to -2 and leave this
        // content untouched.
        std::ofstream(dir / "preferences.json.unreadable") << "kept from before";
        c.make(dir / "preferences.json");
        Log::clear();
        Preferences p(dir);
        EXPECT_TRUE(Log::contains((dir / "preferences.json").string())) << "the load says nothing";
        p.setInt("PrivacyCheck", 1);
        ASSERT_TRUE(p.save());
        EXPECT_TRUE(Log::contains("kept as " + (dir / "preferences.json.unreadable-2").string()));
        EXPECT_EQ(readFile(dir / "preferences.json.unreadable"), "kept from before");
        fs::permissions(dir / "preferences.json.unreadable-2", fs::perms::owner_all);
        EXPECT_TRUE(fs::exists(dir / "preferences.json.unreadable-2"));
        EXPECT_EQ(Preferences(dir).getInt("PrivacyCheck"), 1);
        // Clears the message of the first save, so a match after the second one could only come
        // from a second move.
        Log::clear();
        ASSERT_TRUE(p.save());
        EXPECT_FALSE(Log::contains("kept as")) << "only the first save moves anything";
        EXPECT_FALSE(fs::exists(dir / "preferences.json.unreadable-3"));
    }
}

// A store that cannot be moved aside is not saved over either.
TEST_F(PreferencesTest, UnreadableStoreThatCannotBeMovedIsNotSavedOver) {
    fs::create_directories(dir);
    std::ofstream(dir / "preferences.json") << "{ not json";
    std::ofstream(dir / "preferences.json.unreadable") << "kept from before";
    // With the plain name and -2 to -100, 100 names are taken, and the save gives up instead of
    // overwriting any of them.
    for (int n = 2; n <= 100; ++n) std::ofstream(dir / ("preferences.json.unreadable-" + std::to_string(n))) << n;
    Preferences p(dir);
    p.setInt("PrivacyCheck", 1);
    EXPECT_FALSE(p.save());
    EXPECT_TRUE(Log::contains("the unreadable file is not saved over"));
    EXPECT_EQ(readFile(dir / "preferences.json"), "{ not json");
}

}  // namespace
