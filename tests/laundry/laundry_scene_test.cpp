/*
 * Checks the laundry room's stages against small hand-built scenes: the intro, the clips, the
 * stitching close-up, the two nuts and the swap of the machine for the stands. The tests make
 * sprites, hand them to the room through its pointers, then call room methods or move objects and
 * the finger, and let game time run before they look at positions, alphas, components and logged
 * lines. ClipCount, StitchCount and TwoNutsCheck are static in LaundryScene and outlast a test, so
 * whatever depends on one sets it first.
 */
#include "tests/laundry/LaundryWorld.h"

#include "game/ui/TapButton.h"
#include "game/rooms/kitchen/SceneSwitch.h"
#include "game/shell/settings/ConfirmationPopup.h"
#include "runtime/physics/Rigidbody.h"
#include "runtime/render/Animator.h"

using namespace tt;
using game::LaundryScene;

namespace {

// Wired in beforeStart, not after LaundryWorld::SetUp as in the fixtures below, because the test
// looks at what the room's own start does to the machine.
struct Machine : LaundryWorld {
    GameObject* machine = nullptr;
    void beforeStart() override {
        machine = &sprite("BgMachineBrokenDoor", {0, 0, 0});
        machine->add<BoxCollider>();
        room->WasingMachineTap = &machine->add<game::TapButton>();
    }
};

// Taps are held off through the collider alone; the button itself must stay enabled.
TEST_F(Machine, TakesNoTapDuringTheIntro) {
    EXPECT_FALSE(machine->get<BoxCollider>()->enabled());
    EXPECT_TRUE(machine->get<game::TapButton>()->enabled());
}

TEST_F(LaundryWorld, AClipIsCountedOnlyWhenItHasArrived) {
    LaundryScene::ClipCount = 0;
    GameObject& clip = sprite("clip1", {0, -8, 0});
    // Both start switched off, so finding them on at the end shows that the arrival did it.
    clip.add<BoxCollider>().setEnabled(false);
    clip.add<game::LaundrySDrag>().setEnabled(false);
    room->ClothClips = {&clip};
    room->MoveClip();
    // The arrival falls between the two checks, at 1.15 s and 1.25 s after MoveClip.
    seconds(1.15f);
    EXPECT_EQ(LaundryScene::ClipCount, 0);
    EXPECT_FALSE(clip.get<game::LaundrySDrag>()->enabled());  // not to be picked up on its way
    seconds(0.1f);
    EXPECT_EQ(LaundryScene::ClipCount, 1);
    EXPECT_NEAR(clip.localPosition().x, 0.78f, 1e-4);
    EXPECT_NEAR(clip.localPosition().y, 2.27f, 1e-4);
    EXPECT_TRUE(clip.get<game::LaundrySDrag>()->enabled());
    EXPECT_TRUE(clip.get<BoxCollider>()->enabled());
}

TEST_F(LaundryWorld, TheSixthPlacedClipOpensTheStitching) {
    // With the count at 6, MoveClip opens the popup instead of sending a clip, so ClothClips is
    // left unset here.
    LaundryScene::ClipCount = 6;
    GameObject& popup = scene->create("StitchingClothPopup");
    popup.setPosition({-12, 0, 1});
    room->StitchingClothPopup = &popup;
    room->BlackImg = sprite("BlackImg", {0, 0, 0}).get<Sprite>();
    GameObject& needle = sprite("needle", {-1, 1, 0}, "test/unit", &popup);
    room->MoveClip();
    EXPECT_EQ(logged("clips fixed, show stitching popup"), 1);
    // By now the popup has come from x -12 to 0, and the needle, made without a drag, has been
    // given one.
    seconds(2.05f);
    EXPECT_FLOAT_EQ(room->BlackImg->color.a, 0.5f);
    EXPECT_NEAR(popup.position().x, 0, 1e-4);
    EXPECT_NE(needle.get<game::LaundrySDrag>(), nullptr);
}

// The stitching close-up: the needle, the pin, the tear and nine stitch marks with their two points.
struct Stitching : LaundryWorld {
    GameObject* needle = nullptr;
    GameObject* next = nullptr;
    GameObject* settings = nullptr;
    void SetUp() override {
        LaundryWorld::SetUp();
        GameObject& popup = scene->create("StitchingClothPopup");
        room->StitchingClothPopup = &popup;
        room->BlackImg = sprite("BlackImg", {0, 0, 0}).get<Sprite>();
        needle = &sprite("needle", {0.54f, -1.3f, 0}, "test/unit", &popup);
        sprite("marker", {0, 0, 0}, "test/unit", needle);
        sprite("damage", {0.6f, 0, 0}, "test/unit", &popup);
        // Mark n lies at x 0.6 and height -1 + 0.2n. Its "down" point is 0.2 to the right at the
        // same height, its "rest" point 0.2 to the left and 0.1 higher. The marks start invisible,
        // so an alpha of 1 means sewn.
        for (int n = 1; n <= 9; ++n) {
            GameObject& stitch =
                sprite("stitch" + std::to_string(n), {0.6f, -1 + 0.2f * n, 0}, "test/unit", &popup);
            setAlpha(stitch, 0);
            stitch.createChild("down").setPosition({0.8f, -1 + 0.2f * n, 0});
            stitch.createChild("rest").setPosition({0.4f, -0.9f + 0.2f * n, 0});
        }
        GameObject& pin = sprite("needlepin", {-2, -2, 0}, "test/unit", &popup);
        pin.add<BoxCollider>();
        pin.add<game::TapButton>();
        pin.add<Animator>().setEnabled(false);
        next = &scene->create("next button");
        next->setActive(false);
        room->nextButtonObject = next;
        settings = &scene->create("settings");
        room->settingsPanel = settings;
        LaundryScene::StitchCount = 0;
        // Static too: set to true here so that the false found after the ending can't be left over
        // from another test.
        game::ConfirmationPopup::canPressEscape = true;
        // Comes last, once the objects above are in place. It begins the stitching and takes
        // StitchCount from 0 to 1 without a tap.
        room->NeedleBtn();
    }
    // Calls the handler by name rather than pressing the pin, so the pin's collider and button
    // play no part; the wait lets one stitch play out before the next tap.
    void tapPin() {
        room->invoke("TapToStitch", std::nullopt);
        seconds(1.3f);
    }
};

TEST_F(Stitching, EightTapsSewEightStitches) {
    EXPECT_EQ(LaundryScene::StitchCount, 1);
    EXPECT_FLOAT_EQ(alpha(*needle->child(0)), 1);
    for (int n = 1; n <= 8; ++n) tapPin();
    for (int n = 1; n <= 8; ++n) EXPECT_FLOAT_EQ(alpha(*e.find("stitch" + std::to_string(n))), 1) << n;
    // The count runs one ahead of the stitches sewn: 1 before the first tap, 9 after the eighth.
    EXPECT_EQ(LaundryScene::StitchCount, 9);
    EXPECT_NEAR(needle->position().x, 0.4f, 1e-4);  // resting at the eighth stitch
    // The rest point of mark 8: -0.9 + 0.2 * 8 = 0.7.
    EXPECT_NEAR(needle->position().y, 0.7f, 1e-4);
    EXPECT_EQ(logged("end of stitch and scene"), 0);
    EXPECT_FALSE(next->activeSelf());
}

TEST_F(Stitching, TheNinthTapEndsTheRoomWithoutANinthStitch) {
    // Eight taps sew; the ninth finds the count at 9 and ends the room instead, hiding the tear
    // and leaving the needle at x 0.8 rather than at a rest point's 0.4.
    for (int n = 1; n <= 9; ++n) tapPin();
    EXPECT_EQ(logged("end of stitch and scene"), 1);
    EXPECT_FLOAT_EQ(alpha(*e.find("stitch9")), 0);
    EXPECT_FLOAT_EQ(alpha(*e.find("damage")), 0);
    EXPECT_NEAR(needle->position().x, 0.8f, 1e-4);  // down at the end of the tear
    EXPECT_FALSE(e.find("needlepin")->get<game::TapButton>()->enabled());
    seconds(2.6f);
    EXPECT_TRUE(next->activeSelf());
    EXPECT_FALSE(settings->activeSelf());
    EXPECT_FALSE(game::ConfirmationPopup::canPressEscape);
}

// The new door's nuts and the second screwdriver with its tip.
struct Nuts : LaundryWorld {
    GameObject* nut1 = nullptr;
    GameObject* nut2 = nullptr;
    GameObject* driver = nullptr;
    void SetUp() override {
        LaundryWorld::SetUp();
        LaundryScene::TwoNutsCheck = 0;
        // Nut 1 starts as a trigger and nut 2 does not, which is what keeps nut 2 from taking the
        // screwdriver until ScrewsTightened turns its collider into a trigger.
        nut1 = &nut("nut1", {2, 1, 0}, true);
        nut2 = &nut("nut2", {2, -1, 0}, false);
        room->Nut2 = nut2;
        room->SDf1 = &handleAt("screwdriverf1", {2, 1, 0});
        room->SDf2 = &handleAt("screwdriverf2", {2, -1, 0});
        driver = &sprite("screwdriver2", {-4, -3, 0});
        room->SD2 = driver;
        // The tip is given no offset, so moving the driver to a nut's position brings the tip onto
        // that nut.
        GameObject& tip = driver->createChild("sdcol2");
        tip.add<BoxCollider>().setSize({0.2f, 0.2f, 0.2f});
        frames(1);
    }
    GameObject& nut(const std::string& name, Vec3 at, bool trigger) {
        GameObject& n = sprite(name, at);
        n.add<BoxCollider>().isTrigger = trigger;
        n.add<Rigidbody>().isKinematic = true;
        n.add<game::ScrewCol>();
        return n;
    }
    // Inactive, with collider and behaviour off, so a handle found active and turning was switched
    // on by the nut's contact.
    GameObject& handleAt(const std::string& name, Vec3 at) {
        GameObject& h = sprite(name, at);
        h.setActive(false);
        h.add<CircleCollider2D>().setEnabled(false);
        h.add<game::handleRotation>().setEnabled(false);
        return h;
    }
    // Places the driver directly, without a drag; the frame after it lets the contact be noticed.
    void tipTo(Vec3 at) {
        driver->setPosition(at);
        frames(1);
    }
};

TEST_F(Nuts, TheSecondNutTakesTheScrewdriverOnlyOnceTheFirstIsTight) {
    tipTo({2, -1, 0});
    EXPECT_TRUE(driver->activeSelf());
    EXPECT_FALSE(room->SDf2->activeSelf());
    tipTo({2, 1, 0});
    EXPECT_FALSE(driver->activeSelf());
    EXPECT_TRUE(room->SDf1->activeSelf());
    EXPECT_TRUE(room->SDf1->get<game::handleRotation>()->enabled());
    EXPECT_EQ(nut1->get<game::ScrewCol>(), nullptr);  // each nut reacts once

    // Stands in for turning the handle: called directly with nut 1's handle, it frees nut 2 and
    // brings the driver back.
    room->ScrewsTightened(*room->SDf1);
    EXPECT_TRUE(nut2->get<BoxCollider>()->isTrigger);
    EXPECT_TRUE(driver->activeSelf());
    tipTo({2, -1, 0});
    EXPECT_FALSE(driver->activeSelf());
    EXPECT_TRUE(room->SDf2->activeSelf());
}

// Switched off while held at nut 1, the screwdriver comes back for nut 2 and answers a new press: its
// arrow shows, now beside nut 2, and it follows the finger from where it was picked up.
TEST_F(Nuts, TheScrewdriverBroughtBackForNut2TakesANewPressAndPointsAtIt) {
    GameObject& holder = scene->create("nutarrow");
    holder.setPosition({2.3f, 1, 0});
    GameObject& arrow = sprite("ArrowIndicator2", {2.3f, 1, 0}, "test/unit", &holder);
    setAlpha(arrow, 0);
    room->ArrowIndicator2 = arrow.get<Sprite>();
    room->Nut1 = nut1;
    game::makeDraggable<game::LaundrySDrag>(*driver);
    frames(1);
    press({-4.3f, -3.3f, 0});  // beside the tip, which would take the press itself
    // The grip is kept at 0.3 left of and below the driver's middle, so a finger at (1.7, 0.7)
    // puts the driver at (2, 1), right on nut 1.
    moveTo({1.7f, 0.7f, 0});
    ASSERT_FALSE(driver->activeSelf());
    // The finger lifts while the driver is inactive; this old grab must not disturb the next
    // press.
    release({1.7f, 0.7f, 0});

    room->ScrewsTightened(*room->SDf1);
    seconds(1.5f);
    const Vec3 back = driver->position() + Vec3{-0.3f, -0.3f, 0};
    press(back);
    EXPECT_FLOAT_EQ(alpha(arrow), 1);
    EXPECT_NEAR(arrow.position().x, 2.3f, 1e-4);
    EXPECT_NEAR(arrow.position().y, -1, 1e-4);
    moveTo(back + Vec3{0.5f, 0.5f, 0});
    // The finger moved 0.5 and the grip adds 0.3, hence 0.8. Dropped away from the nut, the driver
    // returns to where it was picked up, 0.3 above the press point.
    EXPECT_NEAR(driver->position().x, back.x + 0.8f, 1e-3);
    release(back + Vec3{0.5f, 0.5f, 0});
    EXPECT_NEAR(driver->position().y, back.y + 0.3f, 1e-3);
    EXPECT_FLOAT_EQ(alpha(arrow), 0);
}

TEST_F(LaundryWorld, TheTransitionSwapsTheMachineForTheStandsAndNothingElse) {
    GameObject& machine = scene->create("FullWasingMachine");
    room->FullWasingMachine = &machine;
    GameObject& stand = scene->create("stand1");
    stand.setActive(false);
    room->ClothStands = {&stand};
    GameObject& holder = scene->create("SceneSwitch");
    auto& change = holder.add<game::SceneSwitch>();
    frames(1);
    // Both changes are checked before ShowStands is called, so this one message must have made
    // them; ShowStands may then leave no "no handler" line in the log.
    holder.send("RemoveWasingMachine");
    EXPECT_FALSE(machine.activeSelf());
    EXPECT_TRUE(stand.activeSelf());
    change.ShowStands();
    EXPECT_EQ(logged("no handler"), 0);
}

}  // namespace
