/*
 * Checks the room descriptions from both ends. The first test reads the loaded list and compares
 * every room's intro with a fixed table, looking it up by scene and by number. The second hands
 * faulty JSON texts straight to the parser and compares the problems it reports word for word.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/roomlist/RoomDescriptions.h"
#include "game/shell/selection/SelectionScene.h"

using namespace game;

namespace {

// What one room must hold: its scene, its number on the selection screen, both spoken lines, the
// seconds between letters for each speaker and how far the panels slide out.
struct IntroCase {
    const char* scene;
    int number;
    const char* grandmother;
    const char* girl;
    float grandmotherInterval, girlInterval, slideOutX;
};

// The five rooms read cleanly from their room.json, with their lines, speeds and selection numbers.
TEST(RoomDescriptions, EveryRoomIsDescribedOnceAndCleanly) {
    EXPECT_TRUE(roomDescriptionProblems().empty());
    const IntroCase cases[] = {
        {"BedroomScene", 1, "Ugh! There is so much mess in the room. I will have to arrange the things now.",
         "Wait granny! you should take rest, i will have it done for you.", 0.05f, 0.05f, 15},
        {"KitchenScene", 2, "It's time to clean the messy kitchen.", "Grandmother, let me clean the kitchen for you.",
         0.05f, 0.05f, 15},
        {"BathroomScene", 3, "Ewww! Washroom is so much dirty & smelly.",
         "Okay, i'll try my best to clean bathroom for you.", 0.02f, 0.02f, 15},
        {"GardenScene", 4, "Ugh! Garden is looking so messy. I have to clean it by myself.",
         "My dear grandmother, you should take rest. Let me clean this for you.", 0.05f, 0.05f, 15},
        {"LaundryScene", 5, "There are a lot of dirty and smelly clothes out here.",
         "Don't worry, let me see how perfectly i can wash them for you", 0.04f, 0.05f, 10.45f},
    };
    // A room added to or dropped from the list fails here, so the table has to change along with
    // it.
    ASSERT_EQ(roomDescriptions().size(), std::size(cases));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        const RoomDescription* room = roomForScene(c.scene);
        // Must stop the test on null, since the lines below read through the pointer.
        ASSERT_NE(room, nullptr);
        // Compares pointers, so both lookups have to lead to the same entry and not just to equal
        // contents.
        EXPECT_EQ(roomNumbered(c.number), room);
        EXPECT_EQ(SelectionScene::roomScene(c.number), std::optional<std::string>(c.scene));
        EXPECT_EQ(room->intro.grandmotherLine, c.grandmother);
        EXPECT_EQ(room->intro.girlLine, c.girl);
        EXPECT_FLOAT_EQ(room->intro.grandmotherInterval, c.grandmotherInterval);
        EXPECT_FLOAT_EQ(room->intro.girlInterval, c.girlInterval);
        EXPECT_FLOAT_EQ(room->intro.slideOutX, c.slideOutX);
    }
    // 0 and 6 are the numbers just outside 1 to 5; they give an empty optional instead of a scene.
    EXPECT_EQ(SelectionScene::roomScene(0), std::nullopt);
    EXPECT_EQ(SelectionScene::roomScene(6), std::nullopt);
}

// A room text with a single fault and the full message expected for it.
struct BadCase {
    const char* text;
    const char* problem;
};

TEST(RoomDescriptions, ProblemsNameTheFileAndTheField) {
    // Apart from the first, which is no object at all, each text is complete but for one field: a
    // number above 5, an empty line, a negative interval or a key that is not known.
    const BadCase cases[] = {
        {"[1]", "room.json: not a JSON object"},
        {R"({"sceneName": "X", "selectionNumber": 7, "intro": {"grandmother": "a", "girl": "b",
             "grandmotherInterval": 0.1, "girlInterval": 0.1, "slideOutX": 15}})",
         "room.json: /selectionNumber: expected a whole number from 1 to 5"},
        {R"({"sceneName": "X", "selectionNumber": 1, "intro": {"grandmother": "", "girl": "b",
             "grandmotherInterval": 0.1, "girlInterval": 0.1, "slideOutX": 15}})",
         "room.json: /intro/grandmother: expected a non-empty string"},
        {R"({"sceneName": "X", "selectionNumber": 1, "intro": {"grandmother": "a", "girl": "b",
             "grandmotherInterval": -1, "girlInterval": 0.1, "slideOutX": 15}})",
         "room.json: /intro/grandmotherInterval: expected a number, 0 or more"},
        {R"({"sceneName": "X", "selectionNumber": 1, "slideOut": 3, "intro": {"grandmother": "a", "girl": "b",
             "grandmotherInterval": 0.1, "girlInterval": 0.1, "slideOutX": 15}})",
         "room.json: /slideOut: unknown key"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.problem);
        RoomDescription room;
        std::vector<std::string> problems;
        EXPECT_FALSE(parseRoomDescription("room.json", c.text, room, problems));
        // The whole list is compared, so a second message caused by the same fault fails too.
        EXPECT_EQ(problems, std::vector<std::string>{c.problem});
        // A rejected text must leave the room unfilled, even though four of the five texts carry
        // the scene name "X".
        EXPECT_TRUE(room.scene.empty());
    }
}

}  // namespace
