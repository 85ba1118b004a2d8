#include <nlohmann/json.hpp>

#include "game/rooms/common/Collector.h"
#include "game/rooms/common/Targets.h"
#include "game/ui/TapButton.h"
#include "runtime/render/Animator.h"
#include "runtime/render/ParticleEffect.h"
#include "tests/garden/GardenWorld.h"

using namespace tt;
using game::GardenDrag;

namespace {

TEST_F(GardenWorld, FountainToolsComeOneAfterTheOther) {
    sprite("cementdish", {-0.4f, -2.09f, 0});
    sprite("shovel", {-3.3f, -2.4f, 0});
    GameObject& filer = sprite("filer", {-1.48f, 7, 0});
    GameObject& duster = sprite("duster", {-0.14f, -7, 0});
    room->CementDishOut();
    // The whole sequence takes 0.3 + 1 + 1 = 2.3 s, so at 2.2 s the file must not be draggable yet
    // and at 2.4 s it must be.
    seconds(2.2f);  // the shovel leaves (0.3 + 1 s), then the file drops in (1 s)
    EXPECT_EQ(filer.get<GardenDrag>(), nullptr);
    seconds(0.2f);
    EXPECT_NE(filer.get<GardenDrag>(), nullptr);
    EXPECT_EQ(duster.get<GardenDrag>(), nullptr);

    room->FIlerOut();
    seconds(2.2f);
    EXPECT_EQ(duster.get<GardenDrag>(), nullptr);
    seconds(0.2f);
    EXPECT_NE(duster.get<GardenDrag>(), nullptr);
    EXPECT_NEAR(duster.position().y, -2.09f, 1e-3);
}

TEST_F(GardenWorld, ShovelRelayBringsTheFilledShovelBackOnce) {
    GameObject& shovel = sprite("shovel", {0, -1.71f, 1});
    shovel.add<Animator>();
    shovel.add<game::ShovelRepos>().ShoveRepos = room;
    frames(1);
    shovel.send("ShovePos");
    seconds(1);
    EXPECT_NEAR(shovel.position().x, 1.55f, 1e-3);
    EXPECT_NE(shovel.get<GardenDrag>(), nullptr);
    frames(1);
    EXPECT_EQ(shovel.get<game::ShovelRepos>(), nullptr);
    shovel.setPosition({-3, -2, 0});
    EXPECT_FALSE(shovel.send("ShovePos"));  // the relay is gone: nothing brings it back again
}

// The can between two plants: tapped, it waters plant 1 and only moving over plant 2 makes it tappable again.
TEST_F(GardenWorld, CanTakesNoTapWhileItWatersOrMoves) {
    GameObject& can = sprite("wateringbucket", {3.12f, 1.75f, 0});
    can.createChild("water").add<ParticleEffect>();
    can.add<BoxCollider>();
    auto& tap = can.add<game::TapButton>();
    tap.targetObject = &room->gameObject();
    tap.TouchUp = "TapWaterCan";
    GameObject& plant1 = scene->create("plant1");
    GameObject& plant2 = scene->create("plant2");
    plant1.setLocalScale({0, 0, 1});
    room->Plants = {&plant1, &plant2};
    scene->create("pos1").setPosition({4.25f, 1.75f, 0});
    frames(1);

    // Sends the tap's message straight to the room, so the disabling seen next is the room's work
    // and not the button's.
    room->gameObject().send("TapWaterCan");
    EXPECT_FALSE(tap.enabled());
    EXPECT_FALSE(can.get<BoxCollider>()->enabled());
    // The two steps end at 1.6 + 0.7 = 2.3 s, so 2.2 s is still inside the move, with the plant
    // already fully grown.
    seconds(2.2f);  // watering 1.6 s, then moving 0.7 s
    EXPECT_FALSE(tap.enabled());
    EXPECT_FLOAT_EQ(plant1.localScale().x, 1);
    seconds(0.2f);
    EXPECT_TRUE(tap.enabled());
    EXPECT_TRUE(can.get<BoxCollider>()->enabled());
    EXPECT_NEAR(can.position().x, 4.25f, 1e-3);
}

TEST_F(GardenWorld, OnlyTheFirstSeedLandingOfABagAdvancesTheSowing) {
    GameObject& bag = sprite("seedbag", {3.46f, -0.99f, 0});
    GameObject& place = sprite("seedbag1", {3, 0.3f, 0});
    place.add<game::TargetArea>().size = {2, 2};  // within 1 of the place on both axes, as the scene gives it
    setAlpha(place, 0);
    place.createChild("pour").add<ParticleEffect>();
    sprite("seedbag2", {4, 0.3f, 0});
    GameObject& seeds = scene->create("seedplace1");
    for (int i = 0; i < 3; ++i) seeds.createChild("seed").setLocalScale({0, 0, 1});
    bag.add<GardenDrag>();
    frames(1);

    press({3.46f, -0.99f, 0});
    moveTo({3.2f, -0.5f, 0});  // within 1 of the place on both axes
    EXPECT_EQ(bag.get<GardenDrag>(), nullptr);
    EXPECT_EQ(alpha(place), 1);
    seconds(1.05f);  // three seeds grow after 0.5 s for 0.5 s and land in the same frame
    EXPECT_EQ(gm().SeedBags, 2);
    EXPECT_FLOAT_EQ(seeds.child(2)->localScale().x, 0.6f);
    EXPECT_EQ(alpha(place), 0);
    seconds(0.2f);
    EXPECT_TRUE(room->dragOnBag);
    EXPECT_NE(bag.get<GardenDrag>(), nullptr);
    EXPECT_NEAR(bag.localPosition().y, -0.99f, 1e-4);
}

TEST_F(GardenWorld, WasteLetGoAwayFromTheBinGoesBackAndShowsItsRingAgain) {
    GameObject& bin = sprite("dustbin", {3.73f, -4.6f, 0});
    GameObject& lid = bin.createChild("lid");
    auto& lidAnim = bin.add<Animator>();
    // Two short clips turn the lid from 0 to 70 degrees and back, enough to tell an open lid from
    // a closed one.
    auto states = nlohmann::json::parse(R"({
        "DustbinAnim": {"length": 0.3, "tracks": [{"path": "lid", "property": "rotation", "keys": [[0, 0], [0.3, 70]]}]},
        "DustbinClose": {"length": 0.3, "tracks": [{"path": "lid", "property": "rotation", "keys": [[0, 70], [0.3, 0]]}]}})");
    // A returned value reports a reading error, so the test stops here rather than go on without
    // clips.
    ASSERT_FALSE(readAnimatorStates(states, lidAnim.states).has_value());
    lidAnim.setEnabled(false);
    GameObject& waste = sprite("waste1", {-3, -1, 0});
    waste.tag = "Waste";
    GameObject& ring = sprite("ring", {-3, -1, 0}, "test/unit", &waste);
    waste.add<GardenDrag>();
    frames(1);

    press({-3, -1, 0});
    moveTo({0, 1, 0});
    // Longer than the 0.3 s clip, so the lid has had time to open.
    seconds(0.5f);
    EXPECT_GT(lid.localEulerAngles().z, 10);  // the lid opened on the press
    EXPECT_LT(alpha(ring), 1);
    release({0, 1, 0});
    EXPECT_NEAR(waste.position().x, -3, 1e-4);
    EXPECT_NEAR(waste.position().y, -1, 1e-4);
    EXPECT_FLOAT_EQ(lid.localEulerAngles().z, 0);  // back to its first pose
    EXPECT_FALSE(lidAnim.enabled());
    seconds(0.75f);
    EXPECT_FLOAT_EQ(alpha(ring), 1);
}

// The spade waits on the lawn in front of the hole it is to dig, the hole already marked and still
// marked after a miss; laid over the hole by its middle (its blade off the hole's area) it digs.
TEST_F(GardenWorld, TheSpadeWaitsByAMarkedHoleAndDigsWhenLaidOverIt) {
    ImageLibrary::instance().add("test/spade", {.size = {1, 1.4f}, .pivot = {0.12f, 0.157f}});
    sound("sanddig", true);
    GameObject& spade = sprite("digger", {-2.61f, 7, 0}, "test/spade");
    spade.add<Animator>().setEnabled(false);
    spade.add<game::Tool>();
    GameObject& hole = sprite("dig1bound", {3.1f, -0.4f, 0}, "test/small");
    GameObject& mark = sprite("indicator_1", {3.1f, -0.15f, 0}, "test/small");
    setAlpha(mark, 0);
    scene->create("spadespot1").setPosition({1.9f, -1.75f, 0});
    gm().DigCounter = 0;
    gm().DiggerDualityCheck = true;
    frames(1);

    room->RePosDigger();
    seconds(1.3f);  // 0.7 s to its spot, then the mark fades in over 0.5 s
    EXPECT_NEAR(spade.position().x, 1.9f, 1e-3);
    EXPECT_NEAR(spade.position().y, -1.75f, 1e-3);
    EXPECT_FLOAT_EQ(alpha(mark), 1);
    Vec3 grip = spade.get<BoxCollider>()->worldCenter();

    press(grip);
    moveTo(grip + Vec3{-2, 0, 0});
    release(grip + Vec3{-2, 0, 0});
    seconds(0.6f);
    EXPECT_EQ(spade.parent(), nullptr);
    EXPECT_FLOAT_EQ(alpha(mark), 1);

    const Vec3 middleOverHole = Vec3{3.1f - 0.38f, -0.4f - 0.48f, 0} - spade.position();
    press(grip);
    moveTo(grip + middleOverHole);
    EXPECT_EQ(spade.parent(), &hole);
    EXPECT_TRUE(spade.get<Animator>()->enabled());
}

}  // namespace
