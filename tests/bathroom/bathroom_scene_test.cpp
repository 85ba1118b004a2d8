/*
 * Checks the bathroom's behaviour in small scenes built by hand from named objects, stage by
 * stage: shelf and toilet, hidden differences, germs, stains and dusting. Fixtures derived from
 * BathroomWorld create the objects of one stage and run a first frame; the tests then fill a
 * holder, simulate touches or call the room directly. After stepping frames or seconds they read
 * the outcome from alphas, parents, positions and the components left on an object. Log lines, the
 * GameManager and the popup's escape flag are reached statically, so a test that depends on one
 * sets or clears it first.
 */
#include "tests/bathroom/BathroomWorld.h"

#include "game/rooms/bathroom/Germs.h"
#include "game/rooms/common/CueEffects.h"
#include "game/rooms/common/Targets.h"
#include "game/ui/TapButton.h"
#include "game/shell/settings/ConfirmationPopup.h"
#include "runtime/core/Log.h"
#include "runtime/physics/Rigidbody.h"
#include "runtime/tween/Tween.h"

using namespace tt;
using game::BathroomDrag;
using game::GameManager;

namespace {

// Needs both components on the object, since neither pointer is checked. One of the two being off
// is enough to count as not tappable.
bool tappable(const GameObject& o) { return o.get<game::TapButton>()->enabled() && o.get<BoxCollider>()->enabled(); }

struct ToiletWorld : BathroomWorld {
    GameObject* toilet = nullptr;
    GameObject* items = nullptr;
    void SetUp() override {
        BathroomWorld::SetUp();
        toilet = &sprite("toilet", {5, -2, 0});
        toilet->add<BoxCollider>();
        toilet->add<game::TapButton>();
        // Starts transparent, so an alpha of 1 later can be put down to the poll having fired.
        setAlpha(sprite("arrowOnToilet", {5, 0, 0}), 0);
        items = &holder("allItems", 0);
        frames(1);
    }
};

struct ShelfCase {
    int children;
    bool fires;
};

struct ShelfPoll : ToiletWorld, ::testing::WithParamInterface<ShelfCase> {};

// The toilet stays shut until exactly six slots are on the shelf.
TEST_P(ShelfPoll, OpensTheToiletOnlyAtExactlySix) {
    // SetUp disables neither component, so the room itself must have shut the toilet during the
    // first frame.
    EXPECT_FALSE(tappable(*toilet));
    // The slots are added with no frame between them, so the poll sees only the final count. In
    // the case of seven it goes from 0 straight to 7 and never meets six on the way.
    for (int i = 0; i < GetParam().children; ++i) items->createChild("slot");
    frames(2);
    EXPECT_EQ(tappable(*toilet), GetParam().fires);
    EXPECT_FLOAT_EQ(alpha(*e.find("arrowOnToilet")), GetParam().fires ? 1 : 0);
}

// Five and seven sit on either side of the threshold, so a poll that tested for six or more would
// fail on the last case.
INSTANTIATE_TEST_SUITE_P(Bathroom, ShelfPoll,
                         ::testing::Values(ShelfCase{5, false}, ShelfCase{6, true}, ShelfCase{7, false}));

TEST_F(ToiletWorld, ShelfPollFiresOnceWhileTheShelfStaysFull) {
    for (int i = 0; i < 6; ++i) items->createChild("slot");
    frames(1);
    ASSERT_TRUE(tappable(*toilet));
    // The shelf still holds six after this, so a poll that fired on every frame would open the
    // toilet again within the next three.
    game::setTappable(toilet, false);  // as the tap on the toilet does
    frames(3);
    EXPECT_FALSE(tappable(*toilet));
}

struct HolderCase {
    const char* holderName;
    int full;
    const char* line;
};

// Counts matching lines, not occurrences: a line holding the text twice adds one.
int linesWith(const std::string& text) {
    int n = 0;
    for (const auto& l : Log::lines()) n += l.text.find(text) != std::string::npos;
    return n;
}

struct LaterPolls : BathroomWorld, ::testing::WithParamInterface<HolderCase> {};

// The tap and find-the-difference polls fire at their exact count, and once however long it holds.
TEST_P(LaterPolls, FireOnceAtTheExactCount) {
    const HolderCase& c = GetParam();
    // The log is shared, so lines written before this point would otherwise be counted.
    Log::clear();
    // Starts one above the full count, which must not fire. For allTapParts the holder goes from 4
    // children to 2 and then to 3, and only the last step may log the line.
    GameObject& h = holder(c.holderName, c.full + 1);
    frames(3);
    EXPECT_EQ(linesWith(c.line), 0);
    // Both removals happen without a frame between them, so the exact count passed on the way down
    // is never polled. The second call takes index 0 again because the remaining children have
    // moved up.
    h.child(0)->setParent(nullptr);
    h.child(0)->setParent(nullptr);
    frames(3);
    EXPECT_EQ(linesWith(c.line), 0);
    scene->create("slot").setParent(&h);
    frames(10);
    EXPECT_EQ(linesWith(c.line), 1);
}

INSTANTIATE_TEST_SUITE_P(Bathroom, LaterPolls,
                         ::testing::Values(HolderCase{"allTapParts", 3, "find the diff mini game"},
                                           HolderCase{"allObjs", 5, "end of minigame, mob comes here"}));

// The find-the-difference picture: hidden object "item" + n on the right half, its twin "twin" + n on
// the same spot of the left half, where the picture lacks it; each carries its marker, transparent.
struct DifferenceWorld : BathroomWorld {
    // Indexed by the object's number from 1, so entry 0 stays null here and in twins.
    GameObject* items[3] = {};
    GameObject* twins[3] = {};
    GameObject* found = nullptr;
    void SetUp() override {
        BathroomWorld::SetUp();
        // Starts empty and receives at most two items in these tests, so it stays below the five
        // at which the end-of-minigame poll fires.
        found = &holder("allObjs", 0);
        for (int n = 1; n <= 2; ++n) {
            // Puts pair 1 at y -1 and pair 2 at y 1, far enough apart for their 0.7 wide colliders
            // not to overlap.
            float y = n * 2.0f - 3;
            items[n] = &spot(sprite("item" + std::to_string(n), {3, y, 0}), n);
            GameObject& twin = scene->create("twin" + std::to_string(n));
            twin.setPosition({-3, y, 0});
            twins[n] = &spot(twin, n);
        }
        frames(1);
    }
    // Makes an object a tappable half of pair n. Item and twin carry the same ObjectNumber and
    // name the same handler on the room, which is how a tap on either half leads to the same item.
    // The marker has to be the first child, because ring() reads child 0.
    GameObject& spot(GameObject& o, int n) {
        o.add<BoxCollider>().setSize({0.7f, 0.7f, 0.2f});
        auto& button = o.add<game::TapButton>();
        button.targetObject = &room->gameObject();
        button.TouchUp = "tapHiddenObjs";
        button.ObjectNumber = n;
        setAlpha(sprite("marker", o.position(), "test/small", &o), 0);
        return o;
    }
    void tap(const GameObject& o) {
        press(o.position());
        release(o.position());
        seconds(0.8f);  // the button shrinks back, the marker fades in
    }
    static float ring(const GameObject& o) { return alpha(*o.child(0)); }
};

// A found difference sounds and sparkles where it shows, on the right half, whichever half was tapped.
TEST_F(DifferenceWorld, AFoundDifferenceSoundsAndSparklesAtItsItem) {
    AudioSource& step = sound("step", true);  // looping, so it is still heard when the marker is in
    GameObject& sparkle = scene->create("stepsparkle");
    ParticleEffect& burst = effect(sparkle);
    // The tap lands at x -3, while the sparkle is expected at the item's x of 3, so an effect
    // placed at the touched spot would fail.
    tap(*twins[1]);
    EXPECT_TRUE(step.isPlaying());
    EXPECT_TRUE(burst.isPlaying());
    EXPECT_NEAR(sparkle.position().x, items[1]->position().x, 1e-4);
    EXPECT_NEAR(sparkle.position().y, items[1]->position().y, 1e-4);
}

// The picture takes taps the moment it is in, while its title still comes and goes over it.
TEST_F(DifferenceWorld, TheDifferencesTakeTapsAsSoonAsThePictureIsIn) {
    for (int n = 1; n <= 2; ++n) {
        // Tapping is switched off by hand first, so that the room switching it on again can be
        // observed.
        game::setTappable(items[n], false);
        game::setTappable(twins[n], false);
    }
    sprite("popupsink", {0, 0, 0});
    GameObject& picture = sprite("minigame", {-15, 0, 0});
    GameObject& title = sprite("find the difference", {0, 0, 0});
    title.setLocalScale({0, 0, 0});
    // Three children are the exact count that starts the find-the-difference stage, so time is
    // measured from here: at 1.35 s taps are still refused, and by 2.35 s the picture is in and
    // takes them.
    holder("allTapParts", 3);
    seconds(0.3f + 1 + 0.05f);
    EXPECT_FALSE(tappable(*items[1]));
    seconds(1);
    EXPECT_NEAR(picture.position().x, 0, 1e-3);
    EXPECT_TRUE(tappable(*items[1]));
    EXPECT_TRUE(tappable(*twins[2]));
    EXPECT_TRUE(tweens::isTweening(title));  // the title has only begun
    tap(*twins[1]);
    EXPECT_EQ(found->childCount(), 1);
}

TEST_F(DifferenceWorld, ATapOnTheLeftHalfCountsItsItemAndRingsBothHalves) {
    tap(*twins[2]);
    ASSERT_EQ(found->childCount(), 1);
    EXPECT_EQ(found->child(0), items[2]);
    EXPECT_FLOAT_EQ(ring(*items[2]), 1);
    EXPECT_FLOAT_EQ(ring(*twins[2]), 1);
    EXPECT_FALSE(tappable(*items[2]));
    EXPECT_FALSE(tappable(*twins[2]));
    // Pair 1 was not touched, so its marker must stay hidden and both its halves must remain
    // tappable.
    EXPECT_FLOAT_EQ(ring(*items[1]), 0);
    EXPECT_TRUE(tappable(*items[1]));
    EXPECT_TRUE(tappable(*twins[1]));
    EXPECT_EQ(twins[2]->parent(), nullptr);  // only the items fill the holder
}

// Whichever half is tapped first, the other half's spot adds nothing: item 1 left then right, item 2
// right then left, each tapped again.
TEST_F(DifferenceWorld, EitherHalfCountsItsItemOnce) {
    // Six taps for two finds: the first and third count, the other four must change nothing.
    for (GameObject* target : {twins[1], items[1], items[2], twins[2], twins[1], items[2]}) tap(*target);
    EXPECT_EQ(found->childCount(), 2);
    for (int n = 1; n <= 2; ++n) {
        EXPECT_EQ(items[n]->parent(), found);
        EXPECT_FLOAT_EQ(ring(*twins[n]), 1);
    }
}

// Germs in a close-up, the spray's reach "col" on the cleaner, and the catcher below.
struct GermWorld : BathroomWorld {
    GameObject* col = nullptr;
    ParticleEffect* spray = nullptr;
    GameObject* caught = nullptr;
    void SetUp() override {
        BathroomWorld::SetUp();
        GameObject& cleaner = sprite("toiletcleaner", {4, 3, 0}, "test/small");
        col = &cleaner.createChild("col");
        // The tests move this child by itself to touch a germ, which spares them dragging the
        // whole cleaner.
        col->setPosition({4, 3, 0});
        col->add<CircleCollider2D>().setRadius(0.3f);
        GameObject& nozzle = cleaner.createChild("spray");
        spray = &effect(nozzle);
        // Looping keeps it from running out by itself, so a spray that no longer emits has been
        // stopped.
        spray->looping = true;
        caught = &holder("allGerms", 0);
        GameObject& catcher = scene->create("catcher");
        catcher.setPosition({0, -4, 0});
        auto& box = catcher.add<BoxCollider>();
        // Twenty units wide at y -4, it spans x -10 to 10 and so lies under the whole range in
        // which germs wander. It is a trigger, so it reports a falling germ without blocking it.
        box.setSize({20, 0.6f, 1});
        box.isTrigger = true;
        catcher.add<game::destObj>();
        sound("spray");
        frames(1);
    }
    // Gravity is off, so a germ drops only once something turns it on. Without wanders it stays
    // where it was put, which lets a test arrange contacts exactly.
    GameObject& germ(const std::string& name, Vec3 at, bool wanders = false) {
        GameObject& g = sprite(name, at, "test/small");
        g.tag = "germs";
        auto& circle = g.add<CircleCollider2D>();
        circle.setRadius(0.2f);
        circle.isTrigger = true;
        g.add<Rigidbody>().useGravity = false;
        if (wanders) g.add<game::germsMovement>();
        g.add<game::germsCol>();
        return g;
    }
};

TEST_F(GermWorld, WanderingStaysInsideItsBoxAtTwoUnitsASecond) {
    GameObject& g = germ("germ1", {0, 0, 0}, true);
    // One frame passes before the reference position is read, so only steps between later frames
    // are measured.
    frames(1);
    Vec3 last = g.localPosition();
    for (int i = 0; i < 600; ++i) {
        frames(1);
        Vec3 p = g.localPosition();
        // A frame is a sixtieth of a second, so two units a second allow about 0.033 units a step,
        // plus a small rounding margin. The 600 frames cover ten seconds of wandering.
        EXPECT_LE((p - last).magnitude(), 2.0f / 60 + 1e-3f);
        EXPECT_GE(p.x, -2.87f - 1e-4f);
        EXPECT_LE(p.x, 3 + 1e-4f);
        EXPECT_GE(p.y, -3 - 1e-4f);
        EXPECT_LE(p.y, 2.34f + 1e-4f);
        last = p;
    }
}

// A hit germ stops at once and falls; it counts only once it has fallen into the catcher.
TEST_F(GermWorld, AHitGermCountsOnlyOnceCaught) {
    GameObject& g = germ("germ1", {0, 0, 0}, true);
    frames(1);
    // No frame runs between reading the germ's position and moving the reach there, so the two
    // surely overlap when contacts are next checked.
    col->setPosition(g.position());
    frames(1);
    EXPECT_EQ(g.get<game::germsMovement>(), nullptr);
    EXPECT_TRUE(g.get<Rigidbody>()->useGravity);
    EXPECT_TRUE(spray->isEmitting());
    Vec3 hitAt = g.position();
    seconds(0.5f);
    EXPECT_NEAR(g.position().x, hitAt.x, 1e-4);  // no further wandering
    EXPECT_LT(g.position().y, hitAt.y - 1);
    // Half a second into the fall it is still above the catcher, so being hit alone must not have
    // moved it into the holder.
    EXPECT_EQ(caught->childCount(), 0);
    seconds(0.8f);
    EXPECT_EQ(g.parent(), caught);
    EXPECT_FALSE(g.get<Rigidbody>()->useGravity);
}

TEST_F(GermWorld, AGermNotTaggedGermsIsNotHit) {
    GameObject& g = germ("germ1", {4, 3, 0});
    // Retagged before the first frame, so the germ has never touched the reach under its usual
    // tag. It lies right on col, which leaves the tag as the reason for no hit.
    g.tag = "Untagged";
    frames(2);
    EXPECT_FALSE(g.get<Rigidbody>()->useGravity);
    EXPECT_FALSE(spray->isEmitting());
}

TEST_F(GermWorld, AnyGermContactEndingStopsTheSprayWhileColStillTouchesAGerm) {
    GameObject& hit = germ("germ1", {4, 3, 0});
    GameObject& a = germ("germ2", {-2, 0, 0});
    // Only 0.1 from germ2 with radii of 0.2 each, so these two overlap from the start, well away
    // from col at (4, 3).
    GameObject& b = germ("germ3", {-2, 0.1f, 0});
    frames(1);
    ASSERT_TRUE(spray->isEmitting());
    a.setPosition({-5, 0, 0});  // the two other germs part
    frames(1);
    EXPECT_FALSE(spray->isEmitting());
    // Confirms that the reach never left germ1, so the spray was stopped by the contact between
    // the other two ending.
    EXPECT_TRUE(hit.get<CircleCollider2D>()->worldBounds().overlapsXY(col->get<CircleCollider2D>()->worldBounds()));
    (void)b;
}

// The cleaner's cues follow a germ still wandering: the one they showed has just been sprayed.
TEST_F(GermWorld, ASprayedGermSendsTheCleanersCuesToOneStillWandering) {
    GameObject& cleaner = *e.find("toiletcleaner");
    GameObject& first = germ("germ1", {-2, 1, 0}, true);
    GameObject& second = germ("germ2", {2, -1, 0}, true);
    cleaner.add<game::Tool>().target = &first;
    frames(1);
    // Only germ1 is sprayed, which leaves germ2 as the one germ still wandering and so the only
    // valid new target.
    col->setPosition(first.position());
    frames(1);
    EXPECT_EQ(game::targetOf(cleaner), &second);
}

TEST_F(GermWorld, FourCaughtGermsSendTheCleanerAwayAndBringTheDuster) {
    GameObject& cleaner = *e.find("toiletcleaner");
    cleaner.add<BathroomDrag>();
    GameObject& duster = sprite("duster", {5.23f, -8, 0}, "test/small");
    sound("welldone");
    for (int i = 0; i < 3; ++i) caught->createChild("germ");
    frames(1);
    // Three are not enough: the cleaner must stay draggable until the fourth arrives.
    EXPECT_NE(cleaner.get<BathroomDrag>(), nullptr);
    caught->createChild("germ");
    frames(1);
    EXPECT_EQ(cleaner.get<BathroomDrag>(), nullptr);
    EXPECT_EQ(cleaner.get<BoxCollider>(), nullptr);
    EXPECT_FALSE(col->get<CircleCollider2D>()->enabled());  // leaving, it sprays nothing
    seconds(2.1f);
    EXPECT_NEAR(cleaner.position().x, 10, 1e-3);
    EXPECT_NEAR(duster.position().y, -0.94f, 1e-3);
    EXPECT_NE(duster.get<BathroomDrag>(), nullptr);
}

// When four are in the catcher, a germ still wandering pops away for good; one already falling lands.
TEST_F(GermWorld, TheGermsLeftWhenTheTaskEndsGoAway) {
    GameObject& popup = scene->create("popuptoilet");
    GameObject& wanderer = germ("germ1", {-2, 1, 0}, true);
    GameObject& faller = germ("germ2", {-2, -1, 0}, true);
    // Both germs hang under the popup, so its child count of zero at the end shows that one was
    // destroyed and the other moved to the catcher.
    wanderer.setParent(&popup);
    faller.setParent(&popup);
    sound("germpop");
    frames(1);
    col->setPosition(faller.position());
    frames(1);
    // Takes the reach away again, so that the wanderer does not get hit while the task ends.
    col->setPosition({4, 3, 0});
    ASSERT_TRUE(faller.get<Rigidbody>()->useGravity);
    // Four stand-alone children complete the task while the real faller is still in the air. It
    // joins them later as a fifth, so landing after the end must still work.
    for (int i = 0; i < 4; ++i) caught->createChild("germ");
    frames(1);
    EXPECT_EQ(wanderer.get<game::germsMovement>(), nullptr);
    EXPECT_FALSE(wanderer.get<CircleCollider2D>()->enabled());
    seconds(1);
    EXPECT_EQ(e.find("germ1"), nullptr);
    EXPECT_EQ(faller.parent(), caught);
    EXPECT_EQ(popup.childCount(), 0);
}

TEST_F(GermWorld, TheCloseUpBringsTheCleanerWhoseReachGoesLiveOnceItCanBeDragged) {
    GameObject& popup = scene->create("popuptoilet");
    popup.setPosition({20, 0, 0});
    GameObject& cleaner = *e.find("toiletcleaner");
    cleaner.setPosition({12, -1.2f, 0});
    // Switched off by hand, as the test is about when the room turns it on.
    col->get<CircleCollider2D>()->setEnabled(false);
    room->toiletPopup();
    seconds(1.55f);
    EXPECT_NEAR(popup.position().x, 2.26f, 1e-3);
    seconds(1.4f);
    // At 2.95 s the reach is still off and at 3.05 s it is on, with the cleaner in place and
    // draggable by then. This ties the reach to the end of the arrival.
    EXPECT_FALSE(col->get<CircleCollider2D>()->enabled());
    seconds(0.1f);
    EXPECT_NEAR(cleaner.position().x, 4.74f, 1e-3);
    EXPECT_NE(cleaner.get<BathroomDrag>(), nullptr);
    EXPECT_TRUE(col->get<CircleCollider2D>()->enabled());
}

// Three stains, each with its arrow, in the toilet close-up.
struct StainChain : BathroomWorld {
    GameObject* duster = nullptr;
    GameObject* arrows[4] = {};
    void SetUp() override {
        BathroomWorld::SetUp();
        for (int n = 1; n <= 3; ++n) {
            GameObject& stain = sprite("waste" + std::to_string(n), {n * 1.0f, 0, 0});
            arrows[n] = &sprite("arrow", {n * 1.0f, 0.5f, 0}, "test/small", &stain);
            arrows[n]->add<game::DownArrowEffect>().setEnabled(false);
            setAlpha(*arrows[n], 0);
        }
        sprite("popuptoilet", {2.26f, 0, 0});
        sprite("glugun", {2.71f, 6, 0}, "test/small");
        duster = &tool("duster", {5.23f, -0.94f, 0}).gameObject();
        duster->add<game::Tool>();
        setCounter(1);
        frames(1);
        // Set again after the first frame, so each test starts at stain 1 whatever that frame did
        // to the counter.
        setCounter(1);
    }
    // An arrow counts as shown at any alpha above zero, so a partly faded one is noticed too.
    int shownArrows() const {
        int shown = 0;
        for (int n = 1; n <= 3; ++n) shown += alpha(*arrows[n]) > 0;
        return shown;
    }
};

TEST_F(StainChain, OnlyTheNextStainsArrowShowsThenNoneAndTheGlueGunComes) {
    // Called directly instead of rubbing. Each call raises the counter by one and shows the arrow
    // of the new number: 1 to 2 shows arrow 2, 2 to 3 shows arrow 3, and 3 to 4 finds no stain
    // left and ends the duster's work.
    room->removeStains(*duster);
    EXPECT_EQ(counter(), 2);
    EXPECT_EQ(shownArrows(), 1);
    EXPECT_FLOAT_EQ(alpha(*arrows[2]), 1);
    EXPECT_TRUE(arrows[2]->get<game::DownArrowEffect>()->enabled());
    EXPECT_EQ(game::targetOf(*duster), e.find("waste2"));  // the cues move on with it
    EXPECT_EQ(duster->get<game::Tool>()->arrow, arrows[2]);
    // Hidden by hand so that the count of zero at the end reflects only what the later calls show.
    setAlpha(*arrows[2], 0);
    room->removeStains(*duster);
    EXPECT_FLOAT_EQ(alpha(*arrows[3]), 1);
    setAlpha(*arrows[3], 0);
    room->removeStains(*duster);
    EXPECT_EQ(counter(), 4);
    EXPECT_EQ(shownArrows(), 0);
    EXPECT_EQ(duster->get<BathroomDrag>(), nullptr);
    seconds(4.5f);  // duster away, close-up away, camera to the basin, glue gun in
    GameObject& glueGun = *e.find("glugun");
    EXPECT_NEAR(glueGun.position().y, 0.33f, 1e-3);
    EXPECT_NE(glueGun.get<BathroomDrag>(), nullptr);
    EXPECT_NEAR(room->myCamera->getOrthographicSize(), 1.34f, 1e-3);
}

// The hand duster's spots 3 to 5, each with a sparkle on its first child and an arrow.
struct DustingWorld : BathroomWorld {
    ParticleEffect* sparkles[6] = {};
    GameObject* panel = nullptr;
    GameObject* next = nullptr;
    void SetUp() override {
        BathroomWorld::SetUp();
        for (int n = 3; n <= 5; ++n) {
            // Spots 3, 4 and 5 land at x -1.5, 0 and 1.5, in a row to the right of the duster at
            // -6.
            GameObject& spot = sprite("dirt" + std::to_string(n), {n * 1.5f - 6, 0, 0});
            sparkles[n] = &effect(spot.createChild("sparkle"));
            setAlpha(sprite("arrow_" + std::to_string(n), {n * 1.5f - 6, 0.6f, 0}, "test/small"), 0);
        }
        panel = &scene->create("SettingsPanel");
        next = &scene->create("next button");
        next->setActive(false);
        room->settingsPanel = panel;
        room->nextButtonObject = next;
        tool("handduster", {-6, -2, 0});
        sound("rubbing", true);
        frames(1);
        // Turned on after the first frame, so its being hidden later can only come from finishing
        // the last spot.
        panel->setActive(true);
    }
};

struct SpotCase {
    int spot;
    int sparkling;  // 0: none
};

struct SpotSparkle : DustingWorld, ::testing::WithParamInterface<SpotCase> {};

TEST_P(SpotSparkle, FinishingASpotSparklesTheNextOne) {
    const int n = GetParam().spot;
    setCounter(n);
    GameObject& spot = *e.find("dirt" + std::to_string(n));
    // Already fully faded, so a short rub is enough to finish the spot and the test need not
    // depend on how fast dirt fades.
    setAlpha(spot, 0);
    press({-6, -2, 0});
    moveTo(spot.position());
    wiggle(spot.position() + Vec3{0.1f, 0, 0}, spot.position() - Vec3{0.1f, 0, 0}, 2);
    EXPECT_EQ(counter(), n + 1);
    // Checks all three spots, so a sparkle left running elsewhere fails as well. After spot 5 the
    // expected value is 0, which matches no spot, so none may sparkle.
    for (int m = 3; m <= 5; ++m) EXPECT_EQ(sparkles[m]->isEmitting(), m == GetParam().sparkling) << "spot " << m;
}

INSTANTIATE_TEST_SUITE_P(Bathroom, SpotSparkle,
                         ::testing::Values(SpotCase{3, 4}, SpotCase{4, 5}, SpotCase{5, 0}));

TEST_F(DustingWorld, TheLastSpotShowsTheNextButtonAndHidesTheSettings) {
    // This flag is static and may hold a value from another test. Setting it to true makes the
    // later false meaningful.
    game::ConfirmationPopup::canPressEscape = true;
    setCounter(5);
    room->showDusterRemover(*e.find("handduster"));
    // Nothing is hidden at the moment of the call; the change to the panel and the button arrives
    // within the next 0.75 s.
    EXPECT_TRUE(panel->activeSelf());
    seconds(0.75f);
    EXPECT_TRUE(next->activeSelf());
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(game::ConfirmationPopup::canPressEscape);
    EXPECT_TRUE(GameManager::Instance().allScenesNextButtonCheck);
}

}  // namespace
