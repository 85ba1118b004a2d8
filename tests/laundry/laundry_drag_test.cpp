#include "tests/laundry/LaundryWorld.h"

#include "game/rooms/common/RoomHelpers.h"
#include "game/rooms/common/Targets.h"
#include "game/rooms/laundry/LaundrySDrag.h"
#include "runtime/render/ImageLibrary.h"

using namespace tt;
using game::LaundrySDrag;

namespace {

// An item and its slot, the slot hidden at the origin (at scale 0.8, as slots grow when placed) with
// its place in world units; the item waits at (-4, -3), names the slot as its target and is pressed
// at its middle.
struct SlotWorld : LaundryWorld {
    static constexpr float kSlotScale = 0.8f;
    GameObject* item = nullptr;
    GameObject* slot = nullptr;
    void makeItem(const std::string& name, const std::string& tag, Vec2 placeSize = {2, 2}, Vec2 placeCentre = {}) {
        for (const char* holder : {"StandFixed", "rope", "allclips"}) scene->create(holder);
        slot = &sprite(name + "_a", {0, 0, 0});
        slot->setLocalScale({kSlotScale, kSlotScale, 1});
        auto& place = slot->add<game::TargetArea>();
        place.size = placeSize * (1 / kSlotScale);
        place.center = placeCentre * (1 / kSlotScale);
        setAlpha(*slot, 0);
        item = &sprite(name, {-4, -3, 0});
        item->tag = tag;
        item->get<Sprite>()->sortingOrder = 6;
        item->add<game::Tool>().target = slot;
        item->add<LaundrySDrag>();
        frames(1);
    }
};

struct PlaceCase {
    std::string name, tag, holder;
    Vec2 placeSize, placeCentre;
    // The slot lies at the origin, so this offset is also the point the finger moves to.
    Vec3 offFromSlot;
    bool placed;
};

struct LaundryPlacing : SlotWorld, ::testing::WithParamInterface<PlaceCase> {};

TEST_P(LaundryPlacing, HappensDuringTheDragOnceTheItemIsOverItsPlace) {
    const PlaceCase& c = GetParam();
    makeItem(c.name, c.tag, c.placeSize, c.placeCentre);
    press({-4, -3, 0});
    moveTo(c.offFromSlot);
    EXPECT_EQ(slot->parent() == e.find(c.holder), c.placed);
    EXPECT_EQ(item->get<LaundrySDrag>() == nullptr, c.placed);
    EXPECT_EQ(item->get<BoxCollider>() == nullptr, c.placed);
    EXPECT_FLOAT_EQ(alpha(*item), c.placed ? 0 : 1);
}

// Stands and clips within 1 of their place on both axes (edges included); clothes from their place up
// to 1.6 above it, so a cloth held over the rope is hung; and pictures overlapping by half.
INSTANTIATE_TEST_SUITE_P(
    Laundry, LaundryPlacing,
    ::testing::Values(PlaceCase{"stand1", "Stands", "StandFixed", {2, 2}, {}, {0.99f, -0.99f, 0}, true},
                      PlaceCase{"stand1", "Stands", "StandFixed", {2, 2}, {}, {1.6f, 0, 0}, false},
                      PlaceCase{"stand2", "Stands", "StandFixed", {0.5f, 0.5f}, {}, {0.4f, 0, 0}, true},
                      PlaceCase{"cloth3", "BucketCloths", "rope", {2, 2.6f}, {0, 0.3f}, {0, 1.55f, 0}, true},
                      PlaceCase{"cloth3", "BucketCloths", "rope", {2, 2.6f}, {0, 0.3f}, {0, 1.7f, 0}, false},
                      PlaceCase{"cloth3", "BucketCloths", "rope", {2, 2.6f}, {0, 0.3f}, {0, -1.05f, 0}, false},
                      PlaceCase{"clip2", "ClothClips", "allclips", {2, 2}, {}, {-0.99f, 0, 0}, true},
                      PlaceCase{"clip2", "ClothClips", "allclips", {2, 2}, {}, {0.2f, 1.2f, 0}, false}));

// The needle on the tear (at the origin, its place 1 wide and 2.2 high): it counts with its point
// there, or its middle, even where the pictures overlap too little (at the tear's ends).
struct NeedleCase {
    Vec3 middle;
    bool placed;
};

struct NeedleOnTheTear : LaundryWorld, ::testing::WithParamInterface<NeedleCase> {};

TEST_P(NeedleOnTheTear, CountsByItsPointOrItsMiddle) {
    tt::ImageLibrary::instance().add("test/needle", {.size = {1.4f, 1.5f}, .pivot = {0.05f, 0.05f}});
    GameObject& tear = scene->create("damage");
    tear.add<game::TargetArea>().size = {1, 2.2f};
    GameObject& needle = sprite("needle", {-4, -3, 0}, "test/needle");
    needle.add<game::Tool>().target = &tear;
    game::makeDraggable<LaundrySDrag>(needle);
    frames(1);
    press(game::pictureCentre(needle));
    moveTo(GetParam().middle);
    EXPECT_EQ(needle.get<LaundrySDrag>() == nullptr, GetParam().placed);
}

INSTANTIATE_TEST_SUITE_P(Laundry, NeedleOnTheTear,
                         ::testing::Values(NeedleCase{{0.93f, -0.22f, 0}, true},  // the point on it
                                           NeedleCase{{0, 1, 0}, true},           // only the middle on it
                                           NeedleCase{{0, 1.3f, 0}, false}));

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
    // The cloth is already on the rope but almost clear, because it fades in over about a second
    // instead of appearing at once like a stand.
    EXPECT_LT(alpha(*slot), 0.1f);
    seconds(1.05f);
    EXPECT_FLOAT_EQ(alpha(*slot), 1);
}

TEST_F(SlotWorld, HeldItemsDrawOnTopAndGoBackWhenDroppedAway) {
    makeItem("clip1", "ClothClips");
    press({-4, -3, 0});
    // While held the item is lifted from order 6 to 50; the release must bring back its own order
    // along with its position.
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
    // No frame runs between this call and the press. The press itself must therefore remember
    // order 19 before it writes 50, or the release would have nothing correct to restore.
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
    GameObject& drum = scene->create("drum");
    drum.setPosition({0.6f, -0.9f, 0});
    drum.add<game::TargetArea>().size = {1.5f, 1.5f};
    pack.add<game::Tool>().target = &drum;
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
