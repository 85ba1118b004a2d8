#include "tests/laundry/LaundryWorld.h"

#include "game/rooms/common/RoomHelpers.h"
#include "game/rooms/laundry/LaundrySDrag.h"

using namespace tt;
using game::LaundrySDrag;

namespace {

// An item and its slot, the slot hidden at the origin; the item waits at (-4, -3) and is pressed at its middle.
struct SlotWorld : LaundryWorld {
    GameObject* item = nullptr;
    GameObject* slot = nullptr;
    void makeItem(const std::string& name, const std::string& tag) {
        for (const char* holder : {"StandFixed", "rope", "allclips"}) scene->create(holder);
        slot = &sprite(name + "_a", {0, 0, 0});
        slot->setLocalScale({0.8f, 0.8f, 1});
        setAlpha(*slot, 0);
        item = &sprite(name, {-4, -3, 0});
        item->tag = tag;
        item->get<Sprite>()->sortingOrder = 6;
        item->add<LaundrySDrag>();
        frames(1);
    }
};

struct PlaceCase {
    std::string name, tag, holder;
    Vec3 offFromSlot;
    bool placed;
};

struct LaundryPlacing : SlotWorld, ::testing::WithParamInterface<PlaceCase> {};

TEST_P(LaundryPlacing, HappensDuringTheDragOnlyStrictlyWithinOneOfTheSlot) {
    const PlaceCase& c = GetParam();
    makeItem(c.name, c.tag);
    press({-4, -3, 0});
    moveTo(c.offFromSlot);
    EXPECT_EQ(slot->parent() == e.find(c.holder), c.placed);
    EXPECT_EQ(item->get<LaundrySDrag>() == nullptr, c.placed);
    EXPECT_EQ(item->get<BoxCollider>() == nullptr, c.placed);
    EXPECT_FLOAT_EQ(alpha(*item), c.placed ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Laundry, LaundryPlacing,
    ::testing::Values(PlaceCase{"stand1", "Stands", "StandFixed", {0.99f, -0.99f, 0}, true},
                      PlaceCase{"stand1", "Stands", "StandFixed", {1, 0, 0}, false},
                      PlaceCase{"cloth3", "BucketCloths", "rope", {-0.5f, 0.99f, 0}, true},
                      PlaceCase{"cloth3", "BucketCloths", "rope", {0, -1, 0}, false},
                      PlaceCase{"clip2", "ClothClips", "allclips", {-0.99f, 0, 0}, true},
                      PlaceCase{"clip2", "ClothClips", "allclips", {0.2f, 1.2f, 0}, false}));

TEST_F(SlotWorld, APlacedStandPopsItsSlotIn) {
    makeItem("stand1", "Stands");
    press({-4, -3, 0});
    EXPECT_FLOAT_EQ(alpha(*slot), 0.5f);  // the hint while held
    moveTo({0.3f, 0.3f, 0});
    EXPECT_FLOAT_EQ(alpha(*slot), 1);
    seconds(0.8f);
    EXPECT_NEAR(slot->localScale().x, 1, 1e-3);
}

TEST_F(SlotWorld, AClothShowsNoHintAndFadesInOnTheRope) {
    makeItem("cloth1", "BucketCloths");
    press({-4, -3, 0});
    EXPECT_FLOAT_EQ(alpha(*slot), 0);
    moveTo({0.3f, 0.3f, 0});
    EXPECT_EQ(slot->parent(), e.find("rope"));
    EXPECT_LT(alpha(*slot), 0.1f);
    seconds(1.05f);
    EXPECT_FLOAT_EQ(alpha(*slot), 1);
}

TEST_F(SlotWorld, HeldItemsDrawOnTopAndGoBackWhenDroppedAway) {
    makeItem("clip1", "ClothClips");
    press({-4, -3, 0});
    EXPECT_EQ(item->get<Sprite>()->sortingOrder, 50);
    moveTo({3, 2, 0});
    EXPECT_NEAR(item->position().x, 3, 1e-4);
    release({3, 2, 0});
    EXPECT_NEAR(item->position().x, -4, 1e-4);
    EXPECT_NEAR(item->position().y, -3, 1e-4);
    EXPECT_EQ(item->get<Sprite>()->sortingOrder, 6);
    EXPECT_FLOAT_EQ(alpha(*slot), 0);
}

}  // namespace

namespace {

// A tool pressed in the very frame it became draggable, before its behaviour has started.
TEST_F(LaundryWorld, APressBeforeTheDragStartedStillShowsTheArrowAndGivesBackTheOrder) {
    GameObject& arrow = sprite("ArrowIndicator1", {0, 2, 0});
    setAlpha(arrow, 0);
    room->ArrowIndicator1 = arrow.get<Sprite>();
    GameObject& tool = sprite("screwdriver", {-3, -2, 0});
    tool.get<Sprite>()->sortingOrder = 19;
    game::makeDraggable<LaundrySDrag>(tool);
    press({-3, -2, 0});
    EXPECT_FLOAT_EQ(alpha(arrow), 1);
    EXPECT_EQ(tool.get<Sprite>()->sortingOrder, 50);
    release({1, 1, 0});
    EXPECT_FLOAT_EQ(alpha(arrow), 0);
    EXPECT_EQ(tool.get<Sprite>()->sortingOrder, 19);
}

// The pack taken up while its arrow is still fading in: the arrow goes at the press and stays gone
// once the pack is over the drum.
TEST_F(LaundryWorld, ThePowderArrowStillFadingInStaysHiddenOnceThePackIsIn) {
    GameObject& arrow = sprite("indicator5", {0.6f, 1, 0});
    setAlpha(arrow, 0);
    GameObject& pack = sprite("powder", {-3, -2, 0});
    frames(1);
    game::fade(&arrow, 1, 0.5f);
    game::makeDraggable<LaundrySDrag>(pack);
    frames(6);
    press({-3, -2, 0});
    EXPECT_FLOAT_EQ(alpha(arrow), 0);
    moveTo({0.6f, -0.9f, 0});
    ASSERT_EQ(pack.get<LaundrySDrag>(), nullptr);
    seconds(1);
    EXPECT_FLOAT_EQ(alpha(arrow), 0);
}

}  // namespace
