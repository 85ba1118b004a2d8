/*
 * Drives the bedroom's room logic in a small test world: each test builds the objects it needs by
 * name, lets simulated time pass with frames() or seconds(), and then looks at positions, alpha,
 * active flags, components and log lines. The room reacts in two ways, to counts it polls each
 * frame and to messages or direct calls such as removeStains. The stain tests also read the
 * counter on the GameManager singleton, so one of them sets its start value itself. ChoiceWorld
 * extends the world with the panels, buttons and pictures of the floor and wall choice.
 */
#include "game/rooms/common/CueEffects.h"
#include "game/ui/TapButton.h"
#include "game/shell/settings/ConfirmationPopup.h"
#include "tests/bedroom/BedroomWorld.h"

using namespace tt;
using game::BedroomDrag;
using game::GameManager;

namespace {

// One polled holder: its object name, the child count that sets off the praise, and the name of
// the sound that must then start.
struct PollCase {
    const char* holder;
    int full;
    const char* praise;
};

struct HolderPoll : BedroomWorld, ::testing::WithParamInterface<PollCase> {};

// Polls compare for equality and fire once, however the count moves afterwards.
TEST_P(HolderPoll, FiresOnceOnTheExactCount) {
    const PollCase& c = GetParam();
    GameObject& holder = sprite(c.holder, {5.6f, -5.33f, 0});
    auto& praise = sound(c.praise, true);  // a looping clip stays playing, so a test can see it start
    // Stops one short of the target, so for the dustbin 7 children must stay silent for two frames
    // and the child named "last" makes the 8.
    for (int i = 0; i < c.full - 1; ++i) holder.createChild("child");
    frames(2);
    EXPECT_FALSE(praise.isPlaying());
    holder.createChild("last");
    frames(1);
    EXPECT_TRUE(praise.isPlaying());
    praise.stop();
    // The count now goes from 8 to 9 for one frame and back to 8 for three. The clip was stopped
    // first, so a second start at the repeated 8 would show as playing.
    GameObject& extra = holder.createChild("one more");
    frames(1);
    extra.setParent(nullptr);
    frames(3);
    EXPECT_EQ(holder.childCount(), c.full);
    EXPECT_FALSE(praise.isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Bedroom, HolderPoll,
                         ::testing::Values(PollCase{"dustbin", 8, "nicework"}, PollCase{"_BedroomItems", 10, "didit"}));

// Waits the same 3.2 seconds with nine children and then with ten, which shows that the tenth
// child brings the shovel in and not the passing of time. The shovel becomes draggable with its
// arrival.
TEST_F(BedroomWorld, NineTidiedItemsDoNotBringTheShovel) {
    sprite("dustbin", {5.6f, -8, 0});
    GameObject& holder = scene->create("_BedroomItems");
    GameObject& shovel = sprite("shovel", {-10, -1.9f, 0});
    for (int i = 0; i < 9; ++i) holder.createChild("slot");
    seconds(3.2f);
    EXPECT_NEAR(shovel.position().x, -10, 1e-4);
    holder.createChild("slot");
    seconds(3.2f);
    EXPECT_NEAR(shovel.position().x, -3.84f, 1e-3);
    EXPECT_NE(shovel.get<BedroomDrag>(), nullptr);
}

// Between stains only the next stain's arrow shows; after the eighth the sponge retires.
TEST_F(BedroomWorld, StainsAdvanceOneArrowAtATimeAndTheEighthEndsTheTask) {
    // Slot 0 stays null so that arrows[n] belongs to the stain named "dirt" plus n.
    GameObject* arrows[9] = {};
    for (int n = 1; n <= 8; ++n) {
        GameObject& stain = sprite("dirt" + std::to_string(n), {-4.0f + n, 0, 0});
        arrows[n] = &sprite("arrow", {-4.0f + n, 0.6f, 0}, "test/small", &stain);
        setAlpha(*arrows[n], 0);
        arrows[n]->add<game::DownArrowEffect>().setEnabled(false);
    }
    GameObject& spunch = tool("spunch", {5.23f, 1.25f, 0});
    sprite("duster", {-10, -2.3f, 0});
    GameObject& web1 = sprite("web1", {-2.6f, 1.85f, 0});
    GameObject& webArrow = sprite("arrow", {-2.6f, 2.45f, 0}, "test/small", &web1);
    setAlpha(webArrow, 0);
    // The counter holds the number of the current stain, so it starts at 1. The first removeStains
    // call then makes it 2 and shows arrows[2], and the seventh makes it 8.
    GameManager::Instance().fridgeDirtCout = 1;
    frames(1);
    for (int n = 2; n <= 8; ++n) {
        room->removeStains(spunch);
        EXPECT_EQ(GameManager::Instance().fridgeDirtCout, n);
        EXPECT_FLOAT_EQ(alpha(*arrows[n]), 1);
        EXPECT_TRUE(arrows[n]->get<game::DownArrowEffect>()->enabled());
        // Stain 8 has no successor, and arrows[9] would lie past the end of the array.
        if (n < 8) {
            EXPECT_FLOAT_EQ(alpha(*arrows[n + 1]), 0);
        }
    }
    EXPECT_FALSE(Log::contains("dirt removed, remove webs now"));
    // The eighth call finds the counter at 8 and ends the task instead of counting on to 9: it
    // logs the change to the webs and takes the drag component off the sponge.
    room->removeStains(spunch);
    EXPECT_TRUE(Log::contains("dirt removed, remove webs now"));
    EXPECT_EQ(spunch.get<BedroomDrag>(), nullptr);
    seconds(1.5f);
    EXPECT_NEAR(e.find("duster")->position().x, -3.93f, 1e-3);
    // The counter is back at 1, the same start value the stains had, ready to count the webs.
    EXPECT_EQ(GameManager::Instance().fridgeDirtCout, 1);
    EXPECT_NE(e.find("duster")->get<BedroomDrag>(), nullptr);
    EXPECT_FLOAT_EQ(alpha(webArrow), 1);  // the duster comes with the first web's arrow up
}

// The sponge comes down with the first stain's arrow up, before anything is pressed.
TEST_F(BedroomWorld, TheSpongeArrivesWithTheFirstStainsArrowUp) {
    GameObject& bin = sprite("dustbin", {5.6f, -4.75f, 0});
    GameObject& stain = sprite("dirt1", {-1.6f, 1.35f, 0});
    GameObject& arrow = sprite("arrow", {-1.6f, 1.8f, 0}, "test/small", &stain);
    setAlpha(arrow, 0);
    tool("spunch", {5.23f, 6.5f, 0}).remove<BedroomDrag>();
    // Eight children are the dustbin's full count, and reaching it starts the sponge's entry. The
    // arrow must still be hidden after 2.5 seconds and be up by 3.5, when the sponge has come from
    // y 6.5 to 1.25.
    for (int i = 0; i < 8; ++i) bin.createChild("caught");
    seconds(2.5f);
    EXPECT_FLOAT_EQ(alpha(arrow), 0);
    seconds(1);
    EXPECT_NEAR(e.find("spunch")->position().y, 1.25f, 1e-3);
    EXPECT_EQ(GameManager::Instance().fridgeDirtCout, 1);
    EXPECT_FLOAT_EQ(alpha(arrow), 1);
}

// The floor and wall choices: two buttons, two panels that open one at a time.
struct ChoiceWorld : BedroomWorld {
    GameObject *floorPopup = nullptr, *wallPopup = nullptr, *floorBtn = nullptr, *wallBtn = nullptr;
    GameObject *floor = nullptr, *wall = nullptr, *next = nullptr;
    void SetUp() override {
        // The base fixture must be set up first, because the lines below use its scene and room.
        BedroomWorld::SetUp();
        GameObject& choices = scene->create("choices");
        choices.setPosition({-13, 0, 0});
        floorPopup = &choices.createChild("floorPopup");
        wallPopup = &choices.createChild("wallPopup");
        // This is the closed place, relative to the parent. With the parent at x -13 a closed
        // panel lies at world x -16.13, and an open one, at local x 7.72, at -5.28.
        floorPopup->setLocalPosition({-3.13f, 0, 0});
        wallPopup->setLocalPosition({-3.13f, 0, 0});
        floorBtn = &button("floorbtn");
        wallBtn = &button("wallbtn");
        floor = &sprite("floor", {0, -3.31f, 0});
        wall = &sprite("wall", {0, 2.74f, 0});
        setAlpha(*floor, 0);
        setAlpha(*wall, 0);
        next = &scene->create("next button");
        // Starts inactive, so finding it active later means the room has switched it on.
        next->setActive(false);
        room->nextButtonObject = next;
        // Choice numbers count from 1, so 2 walls take the numbers 1 to 2 and 3 floors take 1 to
        // 3. Choice 2 for a wall gives "bedroom/wall_2".
        room->wallSprites = {"bedroom/wall_1", "bedroom/wall_2"};
        room->floorSprites = {"bedroom/floor_1", "bedroom/floor_2", "bedroom/floor_3"};
        frames(1);
    }
    GameObject& button(const std::string& name) {
        GameObject& b = sprite(name, {3.67f, 0, 0});
        b.add<BoxCollider>();
        b.add<game::TapButton>();
        return b;
    }
    // Needs both components to be enabled. They are used without a null check, so pass only
    // objects made by button().
    static bool tappable(const GameObject& b) {
        return b.get<game::TapButton>()->enabled() && b.get<BoxCollider>()->enabled();
    }
};

TEST_F(ChoiceWorld, OpeningOnePanelSnapsTheOtherBackAtOnce) {
    // Number 1 opens the wall panel and 2 the floor panel. The button of the open panel cannot be
    // tapped until that panel is put back or a choice is made.
    room->gameObject().send("floorWallBtns", 1);
    EXPECT_FALSE(tappable(*wallBtn));
    seconds(0.75f);
    EXPECT_NEAR(wallPopup->localPosition().x, 7.72f, 1e-3);
    room->gameObject().send("floorWallBtns", 2);
    // No frame has run since the message, so the panel must have been placed directly and not by a
    // slide.
    EXPECT_NEAR(wallPopup->localPosition().x, -3.13f, 1e-5);
    EXPECT_FALSE(tappable(*floorBtn));
    seconds(0.75f);
    EXPECT_NEAR(floorPopup->localPosition().x, 7.72f, 1e-3);
    // Number 3 stands for no panel, so the floor panel stays open and the wall panel stays closed.
    room->gameObject().send("floorWallBtns", 3);
    seconds(0.75f);
    EXPECT_NEAR(floorPopup->localPosition().x, 7.72f, 1e-3);
    EXPECT_NEAR(wallPopup->localPosition().x, -3.13f, 1e-5);
}

// Changing one's mind: the panel put back can be opened again, so a floor can still be chosen.
TEST_F(ChoiceWorld, ThePanelPutBackCanBeOpenedAgain) {
    room->gameObject().send("floorWallBtns", 2);
    seconds(0.75f);
    room->gameObject().send("floorWallBtns", 1);
    EXPECT_TRUE(tappable(*floorBtn));
    EXPECT_FALSE(tappable(*wallBtn));
    room->gameObject().send("clickWalls", 1);
    room->gameObject().send("floorWallBtns", 2);
    seconds(0.75f);
    EXPECT_NEAR(floorPopup->localPosition().x, 7.72f, 1e-3);
    EXPECT_NEAR(wallPopup->localPosition().x, -3.13f, 1e-5);
    room->gameObject().send("clickFloors", 2);
    frames(1);
    EXPECT_TRUE(next->activeSelf());
}

// A quick second tap stops the first panel's slide, so the two panels never lie one over the other.
TEST_F(ChoiceWorld, APanelStillSlidingInSnapsBackAndStaysBack) {
    room->gameObject().send("floorWallBtns", 2);
    // Too short for the slide to finish, as the other tests allow 0.75 seconds for it. The full
    // second that follows would let a slide that was not stopped carry the panel away from -3.13
    // again.
    seconds(0.3f);
    room->gameObject().send("floorWallBtns", 1);
    seconds(1);
    EXPECT_NEAR(floorPopup->localPosition().x, -3.13f, 1e-5);
    EXPECT_NEAR(wallPopup->localPosition().x, 7.72f, 1e-3);
}

TEST_F(ChoiceWorld, TheRoomEndsOnceAfterAWallAndAFloorAndTheLastChoiceShows) {
    // A static flag, set to true here so that the false checked below must come from the end of
    // the room.
    game::ConfirmationPopup::canPressEscape = true;
    room->gameObject().send("floorWallBtns", 1);
    room->gameObject().send("clickWalls", 2);
    EXPECT_TRUE(tappable(*wallBtn));
    EXPECT_EQ(wall->get<Sprite>()->image, "bedroom/wall_2");
    EXPECT_FLOAT_EQ(alpha(*wall), 1);
    frames(2);
    EXPECT_FALSE(next->activeSelf());
    room->gameObject().send("clickFloors", 1);
    EXPECT_FALSE(next->activeSelf());  // the poll sees it on the next frame
    frames(1);
    EXPECT_TRUE(next->activeSelf());
    EXPECT_TRUE(room->bothBtnCheck);
    EXPECT_FALSE(game::ConfirmationPopup::canPressEscape);
    // Later choices still change the pictures, but the end has already run, so its log line must
    // still be there exactly once.
    room->gameObject().send("clickFloors", 3);
    room->gameObject().send("clickWalls", 1);
    frames(3);
    EXPECT_EQ(logged("scene end, nextb btn"), 1);
    EXPECT_EQ(floor->get<Sprite>()->image, "bedroom/floor_3");
    EXPECT_EQ(wall->get<Sprite>()->image, "bedroom/wall_1");
}

// The finished room is shown whole: the open panel goes back and the two buttons leave, untappable.
TEST_F(ChoiceWorld, TheEndClosesTheOpenPanelAndTakesBothButtonsAway) {
    room->gameObject().send("clickWalls", 1);
    room->gameObject().send("floorWallBtns", 2);
    seconds(0.75f);
    room->gameObject().send("clickFloors", 2);
    frames(1);
    // The closing moves start only once the poll has seen both choices, so the checks after this
    // point would mean nothing without it.
    ASSERT_TRUE(room->bothBtnCheck);
    seconds(0.6f);
    EXPECT_NEAR(floorPopup->localPosition().x, -3.13f, 1e-3);
    EXPECT_NEAR(wallPopup->localPosition().x, -3.13f, 1e-3);
    for (GameObject* b : {floorBtn, wallBtn}) {
        EXPECT_FALSE(tappable(*b));
        EXPECT_NEAR(b->position().x, 11, 1e-3);
    }
}

// A choice number outside the list chooses nothing instead of reading past it.
TEST_F(ChoiceWorld, ChoiceNumbersOutsideTheListAreIgnored) {
    // With two walls, 3 is the first number past the list, while 0 and -1 lie before it. With
    // three floors the first number past the list is 4.
    for (int num : {0, 3, -1}) room->gameObject().send("clickWalls", num);
    room->gameObject().send("clickFloors", 4);
    frames(2);
    EXPECT_FALSE(room->wallBtnCheck);
    EXPECT_FALSE(room->floorBtnCheck);
    EXPECT_FLOAT_EQ(alpha(*wall), 0);
    EXPECT_FLOAT_EQ(alpha(*floor), 0);
}

}  // namespace
