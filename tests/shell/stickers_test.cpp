/*
 * Checks which scenes earn a sticker, how long stickers last and when the celebration falls due.
 * Awards live in the preferences, which the fixture keeps in a scratch folder, so restart can read
 * them back as a later launch would. The rooms come from roomDescriptions(), so the tests follow
 * that list.
 */
#include <gtest/gtest.h>

#include "game/roomlist/RoomDescriptions.h"
#include "game/shell/stickers/Stickers.h"
#include "runtime/services/Preferences.h"
#include "tests/game/ScratchPreferences.h"

namespace {

using namespace game;

struct Stickers : ::testing::Test {
    gametest::ScratchPreferences folder;

    // What the next launch of the game reads.
    void restart() { tt::Preferences::useSharedDirectory(folder.path()); }
    void finishAll() {
        for (const RoomDescription& room : roomDescriptions()) stickers::award(room.scene);
    }
};

TEST_F(Stickers, AFinishedRoomKeepsItsStickerAcrossLaunchesAndOnlyThatRoom) {
    stickers::award("KitchenScene");
    restart();
    EXPECT_TRUE(stickers::has("KitchenScene"));
    EXPECT_FALSE(stickers::has("BedroomScene"));
    EXPECT_FALSE(stickers::allEarned());
}

TEST_F(Stickers, ASceneThatIsNoRoomEarnsNothing) {
    stickers::award("FixtureRoom");
    stickers::award("Selection");
    // Asks the store itself, since has() could answer no while a stray key was still written.
    EXPECT_FALSE(tt::Preferences::shared().hasKey("Sticker.FixtureRoom"));
    EXPECT_FALSE(tt::Preferences::shared().hasKey("Sticker.Selection"));
}

TEST_F(Stickers, TheCelebrationIsDueOnceWhenTheLastRoomIsFinished) {
    ASSERT_EQ(roomDescriptions().size(), 5u);
    for (const RoomDescription& room : roomDescriptions()) {
        // Asked before each award, so it is still false with four of the five rooms finished.
        EXPECT_FALSE(stickers::celebrationDue()) << "before " << room.scene;
        stickers::award(room.scene);
    }
    EXPECT_TRUE(stickers::celebrationDue());
    stickers::celebrated();
    restart();
    EXPECT_TRUE(stickers::allEarned());
    EXPECT_FALSE(stickers::celebrationDue());
    stickers::award("KitchenScene");  // played again
    EXPECT_FALSE(stickers::celebrationDue());
}

TEST_F(Stickers, StartingOverClearsEveryStickerAndTheCelebrationButNoOtherAnswer) {
    tt::Preferences::shared().setInt("Consent", 0);
    finishAll();
    stickers::celebrated();
    stickers::clear();
    restart();
    for (const RoomDescription& room : roomDescriptions()) EXPECT_FALSE(stickers::has(room.scene)) << room.scene;
    // Asks for the key and not its value: the stored answer is 0, which a missing key could be
    // mistaken for.
    EXPECT_TRUE(tt::Preferences::shared().hasKey("Consent"));
    finishAll();
    // Due a second time because clear also forgets that the celebration was held.
    EXPECT_TRUE(stickers::celebrationDue());
}

}  // namespace
