/*
 * Calls the digger's stroke methods directly, in place of its animation, and checks how the hole,
 * heap, cover and blade mud scale. Each stroke is a pair of calls made in a fixed order, and four
 * strokes finish a hole and move the shared dig counter on. The fixture puts one object in each of
 * the room's lists and sets the counter to 1, which selects that first entry.
 */
#include "game/rooms/garden/Digging.h"
#include "runtime/render/Animator.h"
#include "tests/garden/GardenWorld.h"

using namespace tt;
using game::Digging;

namespace {

// The digger with its blade mud, and hole 1 with its heap and its cover.
struct DiggingWorld : GardenWorld {
    Digging* digging = nullptr;
    GameObject* hole = nullptr;
    GameObject* heap = nullptr;
    GameObject* cover = nullptr;
    GameObject* bladeMud = nullptr;

    void SetUp() override {
        GardenWorld::SetUp();
        sound("sanddig", true);
        GameObject& digger = sprite("digger", {0, 0, 0});
        bladeMud = &digger.createChild("muddigger").createChild("mud");
        bladeMud->setLocalScale({0, 1, 0});
        digger.add<Animator>();
        digging = &digger.add<Digging>();
        hole = &scene->create("hole1");
        heap = &scene->create("heap1");
        cover = &scene->create("cover1");
        // Nothing is dug, heaped or covered yet; strokes grow these from 0 in quarters, so three
        // give 0.75 and the fourth gives 1.
        for (GameObject* o : {hole, heap, cover}) o->setLocalScale({0, 0, 1});
        room->digObjs = {hole};
        room->mudObjs = {heap};
        room->MuddingOnSeeds = {cover};
        frames(1);
        gm().DigCounter = 1;
    }
    void digStroke() {
        digging->DignPlace();
        digging->MudPlace();
    }
    void fillStroke() {
        digging->GroundMudRemoving();
        digging->MudingOnSeeds();
    }
};

TEST_F(DiggingWorld, FourStrokesDigAHole) {
    for (int stroke = 0; stroke < 3; ++stroke) digStroke();
    EXPECT_FLOAT_EQ(hole->localScale().x, 0.75f);
    EXPECT_EQ(gm().DigCounter, 1);
    digging->DignPlace();
    EXPECT_FLOAT_EQ(bladeMud->localScale().x, 0.5f);  // a spadeful on the blade
    digging->MudPlace();
    EXPECT_FLOAT_EQ(bladeMud->localScale().x, 0);
    EXPECT_FLOAT_EQ(hole->localScale().x, 1);
    EXPECT_FLOAT_EQ(heap->localScale().x, 1);
    EXPECT_EQ(gm().DigCounter, 2);  // the controller moved on to the next hole
    EXPECT_FALSE(digging->gameObject().get<Animator>()->enabled());
}

TEST_F(DiggingWorld, FourStrokesCoverAHoleAndEmptyItsHeap) {
    heap->setLocalScale({1, 1, 0});
    // Filling starts from a full heap and with this flag off, the reverse of the digging test.
    gm().DiggerDualityCheck = false;
    for (int stroke = 0; stroke < 3; ++stroke) fillStroke();
    EXPECT_EQ(gm().DigCounter, 1);
    fillStroke();
    EXPECT_FLOAT_EQ(cover->localScale().x, 1);
    EXPECT_FLOAT_EQ(heap->localScale().x, 0);
    EXPECT_EQ(gm().DigCounter, 2);
}

TEST_F(DiggingWorld, AHeapOffTheQuarterStepsNeverCompletesItsHole) {
    // Quarter steps from 0.1 give 0.35, 0.6, 0.85 and 1.1, which pass 1 without meeting it, so the
    // counter stays at 1 however many strokes follow.
    heap->setLocalScale({0.1f, 0.1f, 0});
    for (int stroke = 0; stroke < 10; ++stroke) digStroke();
    EXPECT_EQ(gm().DigCounter, 1);
}

}  // namespace
