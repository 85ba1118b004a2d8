#include "tests/laundry/LaundryWorld.h"

using namespace tt;
using game::handleRotation;
using game::LaundryScene;

namespace {

struct TurnCase {
    float from, to, turn;
};

struct ShortestTurn : ::testing::TestWithParam<TurnCase> {};

TEST_P(ShortestTurn, IsTheSignedShortestDifference) {
    EXPECT_FLOAT_EQ(handleRotation::shortestTurn(GetParam().from, GetParam().to), GetParam().turn);
}

INSTANTIATE_TEST_SUITE_P(Laundry, ShortestTurn,
                         ::testing::Values(TurnCase{0, 90, 90}, TurnCase{0, 180, 180}, TurnCase{0, 181, -179},
                                           TurnCase{350, 10, 20}, TurnCase{10, 350, -20}, TurnCase{0, -180, 180},
                                           TurnCase{90, -45, -135}, TurnCase{0, 0, 0}));

struct FrontHandle : LaundryWorld {
    GameObject* door = nullptr;
    GameObject* front = nullptr;
    void SetUp() override {
        LaundryWorld::SetUp();
        door = &sprite("BrokenDoor", {2, 2, 0});
        room->BrokenDoor = door;
        front = &handle("screwdriver front");
        room->SDFront = front;
        grabHandle();
    }
};

TEST_F(FrontHandle, JoltsOnceEachOnThe11th21stAnd31stCountedFrame) {
    circle(10, 3);
    EXPECT_EQ(logged("1st condition"), 0);
    EXPECT_LT(front->localScale().x, 0.5f);
    circle(1, 3);
    EXPECT_EQ(logged("1st condition"), 1);
    // The finger rests while the jolt plays out. The handle did not follow it in the window frame, so
    // the first resting frame still counts (the 12th); the others find the handle facing the finger.
    frames(20);
    EXPECT_NEAR(door->eulerAngles().z, 4, 0.01f);
    EXPECT_NEAR(front->localScale().x, 0.52f, 1e-5);
    circle(8, 3);
    EXPECT_EQ(logged("2nd condition"), 0);
    circle(1, 3);
    EXPECT_EQ(logged("2nd condition"), 1);
    frames(20);
    EXPECT_NEAR(door->eulerAngles().z, 12, 0.01f);
    circle(8, 3);
    EXPECT_EQ(logged("3rd condition"), 0);
    circle(1, 3);
    EXPECT_EQ(logged("3rd condition"), 1);
    frames(20);
    EXPECT_NEAR(door->eulerAngles().z, 24, 0.01f);
    EXPECT_EQ(logged("1st condition") + logged("2nd condition") + logged("drop door"), 3);
}

TEST_F(FrontHandle, TheDoorDropsOnlyWhenTheThirdJoltHasEnded) {
    circle(31, 3);
    circle(15, 3);  // 0.25 s of the 0.3 s jolt: the handle still grows and follows the finger
    EXPECT_EQ(logged("drop door"), 0);
    EXPECT_NEAR(front->localScale().x, 0.86f, 1e-3);
    EXPECT_NEAR(front->eulerAngles().z, 138, 0.01f);
    circle(4, 3);
    EXPECT_EQ(logged("drop door"), 1);
    EXPECT_EQ(front->get<handleRotation>(), nullptr);
}

TEST_F(FrontHandle, HoldingStillOrTurningClockwiseMakesNoProgress) {
    frames(30);
    circle(20, -3);
    EXPECT_FLOAT_EQ(front->localScale().x, 0.4f);
    circle(1, 70);  // back ahead of the handle: one frame, one step, however far the finger went
    EXPECT_NEAR(front->localScale().x, 0.41f, 1e-5);
}

struct NutHandle : LaundryWorld {
    GameObject* nut = nullptr;
    void SetUp() override {
        LaundryWorld::SetUp();
        LaundryScene::TwoNutsCheck = 0;
        nut = &handle("screwdriverf1");
        room->SDf1 = nut;
        grabHandle();
    }
};

TEST_F(NutHandle, IsTightOnItsThirteenthClockwiseFrame) {
    circle(12, -3);
    EXPECT_GT(nut->localScale().x, 0.28f);
    EXPECT_EQ(LaundryScene::TwoNutsCheck, 0);
    circle(1, -3);
    EXPECT_EQ(LaundryScene::TwoNutsCheck, 1);
    EXPECT_EQ(nut->get<handleRotation>(), nullptr);
    EXPECT_EQ(nut->get<CircleCollider2D>(), nullptr);
}

TEST_F(NutHandle, TurnsOppositeToTheFingersAngle) {
    circle(10, -3);  // the finger at -30 degrees
    EXPECT_NEAR(nut->eulerAngles().z, 30, 0.01f);
    circle(10, 3);  // anticlockwise: the mirrored target lies behind the handle
    EXPECT_NEAR(nut->localScale().x, 0.3f, 1e-5);
}

}  // namespace
