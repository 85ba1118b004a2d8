/*
 * Checks how a JSON settings file becomes the shared game settings and the simulation's defaults,
 * and which store links those settings let through. A test writes its text into the fixture's
 * folder, reads it with readAdSettings and compares the returned flag, the shared values and the
 * log. Both targets are static objects, so the fixture puts them back when a test ends.
 */
#include <fstream>

#include "tests/ads/AdWorld.h"

using namespace tt;
using adtest::AdWorld;

namespace {

struct AdSettingsTest : AdWorld {
    // Without this reset a later test in the same process would start from the values the last
    // file left behind.
    ~AdSettingsTest() override {
        game::AdSettings::shared() = {};
        ads::SimulatedAdSettings::defaults() = {};
    }
    std::filesystem::path write(const std::string& text) {
        auto file = folder.path() / "AdSettings.json";
        // The stream is a temporary that closes at the end of this statement, so the whole text is
        // on disk before a caller reads the path.
        std::ofstream(file) << text;
        return file;
    }
};

TEST_F(AdSettingsTest, TheShippedFileReadsCleanly) {
    EXPECT_TRUE(game::readAdSettings(std::filesystem::path(TT_SOURCE_DIR) / "game/ads/AdSettings.json"));
    EXPECT_TRUE(Log::lines().empty());
    EXPECT_EQ(game::storeLink(game::AdSettings::shared()), "market://details?id=com.tidytime.game");
}

TEST_F(AdSettingsTest, GoodKeysApplyAndEachBadOneIsNamedWithTheFile) {
    auto file = write(R"({
        "PackageName": "org.example.app", "AppOpenRequired": true, "_bannerPosition": "bottom-left",
        "statusOfBanner": "Gone", "Main_Rewarded": 7, "Colour": "red",
        "simulation": {"fill": 0.5, "latency": 1}
    })");
    // Three of the keys are bad, so the result is false, yet the good keys around them still take
    // effect.
    EXPECT_FALSE(game::readAdSettings(file));
    const game::AdSettings& s = game::AdSettings::shared();
    EXPECT_EQ(s.PackageName, "org.example.app");
    EXPECT_TRUE(s.AppOpenRequired);
    EXPECT_EQ(s._bannerPosition, ads::AdPosition::BottomLeft);
    // "Gone" names no status and 7 is no string, so these two fields keep their built-in values.
    EXPECT_EQ(s.statusOfBanner, game::BannerStatus::Show);
    EXPECT_EQ(s.Main_Rewarded, "sim/rewarded");
    EXPECT_FLOAT_EQ(ads::SimulatedAdSettings::defaults().fill, 0.5f);
    const std::string name = "ad settings " + file.string() + ": ";
    EXPECT_TRUE(Log::contains(name + "\"statusOfBanner\": expected one of \"Hide\", \"Show\""));
    EXPECT_TRUE(Log::contains(name + "\"Main_Rewarded\": expected a string"));
    EXPECT_TRUE(Log::contains(name + "\"Colour\": unknown setting"));
}

TEST_F(AdSettingsTest, AMissingOrBrokenFileKeepsTheBuiltInSettings) {
    EXPECT_FALSE(game::readAdSettings(folder.path() / "none.json"));
    EXPECT_TRUE(Log::contains("ad settings " + (folder.path() / "none.json").string() + ": cannot be read"));
    EXPECT_FALSE(game::readAdSettings(write("{\"PackageName\": ")));
    EXPECT_TRUE(Log::contains("expected a JSON object"));
    EXPECT_EQ(game::AdSettings::shared().Main_Banner, "sim/banner");
}

}  // namespace

namespace {

// A store scheme that would open this machine's files or run code opens nothing.
TEST_F(AdSettingsTest, OnlyALetterSchemeThatIsNotLocalOpensStoreLinks) {
    struct Case {
        const char* scheme;
        bool accepted;
    };
    const Case cases[] = {{"market", true}, {"itms", true}, {"file", false}, {"FILE", false}, {"data", false},
                          {"javascript", false}, {"", false}, {"mar-ket", false}, {"x1", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scheme);
        // A scheme accepted in the round before would otherwise still be in force when a refused
        // one is tried.
        game::AdSettings::shared() = {};
        EXPECT_EQ(game::readAdSettings(write(std::string(R"({"StoreScheme": ")") + c.scheme + "\"}")), c.accepted);
        game::AdSettings& s = game::AdSettings::shared();
        EXPECT_EQ(game::linkAllowed(std::string(c.scheme) + "://details?id=x", s), c.accepted);
        EXPECT_FALSE(game::linkAllowed("file:///etc/passwd", s));
        EXPECT_FALSE(game::linkAllowed("://details", s));
        EXPECT_FALSE(game::linkAllowed("https://", s));
    }
}

}  // namespace
