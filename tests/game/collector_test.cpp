/*
 * Plays through waste being dragged into a dustbin and checks what the collector does at two
 * moments: the catch, while the finger is still down, and the landing, once a jump of kJump
 * seconds is over. room() builds the scene with bin, lid, effect and sounds, waste() adds the
 * item, and carryIntoBin() makes the catch happen; they must run in that order. The same collector
 * is tried with the settings of several rooms. A last test covers the relay that reports a
 * returned shovel.
 */
#include <functional>

#include <nlohmann/json.hpp>

#include "game/rooms/bedroom/BedroomScene.h"
#include "game/rooms/common/Collector.h"
#include "game/rooms/common/CueEffects.h"
#include "game/rooms/common/RoomController.h"
#include "game/rooms/garden/GardenScene.h"
#include "game/rooms/kitchen/KitchenDrag.h"
#include "runtime/render/Animator.h"
#include "runtime/render/ParticleEffect.h"
#include "runtime/render/Sprite.h"
#include "runtime/tween/NamedTweens.h"
#include "tests/game/GameWorld.h"

using namespace tt;
using namespace game;
using gametest::expectNear;

namespace {

const Vec3 kBin{3, -3, 0};
// Relative to the bin, since the waste is its child by then: with the bin at (3, -3, 0), the
// unscaled bin puts it at (3, -1.64, 1) in the world.
const Vec3 kLanding{0, 1.36f, 1};
// 0.6 s from catch to landing, or 36 frames at the fixture's 60 a second.
constexpr float kJump = 0.1f + 0.5f;

// Two mirrored clips, 0 to 70 and 70 to 0 degrees, on the child named lid that room() creates. The
// path and that child's name must match.
AnimatorStates lidStates() {
    AnimatorStates out;
    auto j = nlohmann::json::parse(R"({
        "DustbinAnim": {"length": 0.3, "tracks": [{"path": "lid", "property": "rotation", "keys": [[0, 0], [0.3, 70]]}]},
        "DustbinClose": {"length": 0.3, "tracks": [{"path": "lid", "property": "rotation", "keys": [[0, 70], [0.3, 0]]}]}})");
    EXPECT_FALSE(readAnimatorStates(j, out).has_value());
    return out;
}

using DragFactory = std::function<void(GameObject&)>;
// Turns a drag type into a value, so that a table of cases can pick a different behaviour for each
// row.
template <class Drag>
DragFactory dragOf() {
    return [](GameObject& o) { o.add<Drag>(); };
}

// The pointers belong to the scene room() built last. Calling room() again replaces that scene and
// sets them anew, so references from an earlier round must not be used.
struct CollectorTest : gametest::GameWorld {
    GameObject* bin = nullptr;
    GardenSCol* collector = nullptr;
    Animator* lid = nullptr;
    ParticleEffect* hit = nullptr;

    // The room's dustbin with its lid, the "hit1" effect, the landing sound and the voices.
    void room(const std::string& sceneName, const std::string& binName = "dustbin") {
        // Has to be first: it replaces the scene, and everything below is created in the new one.
        open(sceneName);
        pressVoices();
        sound("dustibining", "common/dustibining");
        hit = &make("hit1").add<ParticleEffect>();
        bin = &make(binName, kBin);
        bin->createChild("lid").setLocalPosition({-0.9f, 1.93f, 0});
        BoxCollider& mouth = bin->add<BoxCollider>();
        // Centred on the bin at (3, -3), the mouth covers x from 2 to 4 and y from -4 to -2, well
        // away from the item's start at the origin.
        mouth.setSize({2, 2, 0.2f});
        mouth.isTrigger = true;
        collector = &bin->add<GardenSCol>();
        lid = &bin->add<Animator>();
        lid->states = lidStates();
    }
    // A waste item with a sprite, a first child, its drag behaviour and a pulse.
    GameObject& waste(const std::string& tag, const DragFactory& addDrag) {
        GameObject& w = item("waste1");
        w.tag = tag;
        w.add<Sprite>().sortingOrder = 3;
        w.createChild("shine").add<Sprite>().sortingOrder = 4;
        addDrag(w);
        w.add<ScaleBtnEffect>();
        // Lets the new components start before the first press reaches them.
        frame();
        return w;
    }
    // Press the item, carry it onto the bin and keep holding.
    void carryIntoBin() {
        press({0.2f, 0, 0});
        // Throws away the sounds of the press, so later counts hold only what the catch and the
        // landing play.
        audio.takePlayed();
        // Press and target share the 0.2 offset, so the finger travels exactly from the origin to
        // the bin. The catch is expected within the single frame this runs.
        moveFinger(kBin + Vec3{0.2f, 0, 0});
    }
    int voicesIn(const std::vector<std::string>& clips) const {
        int n = 0;
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        for (const auto& c : clips) n += c.rfind("common/random", 0) == 0 ? 1 : 0;
        return n;
    }
};

TEST_F(CollectorTest, KitchenWasteIsCaughtWhileHeldAndLettingGoDoesNothing) {
    room("KitchenScene");
    GameObject& w = waste("KitchenWaste", dragOf<KitchenDrag>());
    // Put into the opening state by hand, so that the later change to DustbinClose can be told
    // apart from no change.
    lid->play("DustbinAnim");
    carryIntoBin();
    EXPECT_EQ(w.parent(), bin);
    // The lid and the waste.
    EXPECT_EQ(bin->childCount(), 2);
    EXPECT_EQ(w.get<KitchenDrag>(), nullptr);
    EXPECT_EQ(w.get<BoxCollider>(), nullptr);
    EXPECT_EQ(w.get<ScaleBtnEffect>(), nullptr);
    EXPECT_EQ(NamedTweens::count(w), 0);
    EXPECT_EQ(w.get<Sprite>()->sortingOrder, 25);
    EXPECT_TRUE(hit->isPlaying());
    EXPECT_EQ(lid->currentState(), "DustbinAnim");

    // The release takes one frame, in which the waste must stay put: neither the drag nor the jump
    // may move it yet.
    Vec3 caughtAt = w.position();
    release();
    expectNear(w.position(), caughtAt);  // not sent back to where the press began
    // Three frames beyond the 0.6 s, so the result does not hang on the exact frame of the
    // landing.
    run(kJump + 0.05f);
    expectNear(w.localPosition(), kLanding);
    EXPECT_EQ(w.parent(), bin);
    EXPECT_EQ(lid->currentState(), "DustbinClose");
    EXPECT_EQ(audio.count("common/dustibining"), 1);
    EXPECT_EQ(voicesIn(audio.played), 0);
}

TEST_F(CollectorTest, LandingSoundAndLidWaitForTheJump) {
    room("KitchenScene");
    waste("KitchenWaste", dragOf<KitchenDrag>());
    lid->play("DustbinAnim");
    carryIntoBin();
    // Stops at 0.5 s, before the landing; the 0.15 s further down leads to 0.65 s, just past it.
    run(kJump - 0.1f);
    EXPECT_EQ(lid->currentState(), "DustbinAnim");
    EXPECT_EQ(audio.count("common/dustibining"), 0);
    run(0.15f);
    EXPECT_EQ(lid->currentState(), "DustbinClose");
}

struct IgnoredCase {
    const char* what;
    const char* tag;
    const char* binName;
};

// Each row breaks one condition and keeps the others: the first two change the tag, the third only
// the bin's name.
TEST_F(CollectorTest, OtherTagsAndOtherCollectorsAreIgnored) {
    const IgnoredCase cases[] = {{"untagged waste", "Untagged", "dustbin"},
                                 {"another tag", "BathroomWaste", "dustbin"},
                                 {"collector not named dustbin", "KitchenWaste", "basket"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        room("KitchenScene", c.binName);
        GameObject& w = waste(c.tag, dragOf<KitchenDrag>());
        carryIntoBin();
        release();
        // Waits as long as a jump takes, so a catch that merely came late would be noticed too.
        run(kJump);
        EXPECT_EQ(w.parent(), nullptr);
        expectNear(w.position(), {0, 0, 0});
        EXPECT_NE(w.get<KitchenDrag>(), nullptr);
        EXPECT_FALSE(hit->isPlaying());
    }
}

struct WasteCase {
    const char* scene;
    DragFactory addDrag;
    // The settings go into the collector before the catch; the fields after them are the results
    // expected from them.
    struct {
        bool removePulse;
        int catchVoices;
        bool raiseFirstChild, hideFirstChildOnLanding;
    } settings;  // as that room's scene file sets them
    int voices;             // press voices played at the catch
    // waste() gives the child order 4. It stays 4 when not raised, and becomes 26, one above the
    // caught waste's 25, when raised.
    int firstChildOrder;    // after the catch
    float firstChildAlpha;  // after the landing
    bool pulseRemoved;
};

TEST_F(CollectorTest, WasteIsCaughtTheWayTheRoomsSceneSays) {
    // The garden row sets catchVoices to 8, matching the eight voices of pressVoices(), yet only
    // one of them is to be heard at the catch.
    const WasteCase cases[] = {{"BedroomScene", dragOf<BedroomDrag>(), {true, 0, false, false}, 0, 4, 1, true},
                               {"GardenScene", dragOf<GardenDrag>(), {false, 8, true, true}, 1, 26, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        room(c.scene);
        // room() made a new collector for this case, so nothing carries over from the row before.
        collector->removePulse = c.settings.removePulse;
        collector->catchVoices = c.settings.catchVoices;
        collector->raiseFirstChild = c.settings.raiseFirstChild;
        collector->hideFirstChildOnLanding = c.settings.hideFirstChildOnLanding;
        GameObject& w = waste("Waste", c.addDrag);
        carryIntoBin();
        std::vector<std::string> atCatch = audio.takePlayed();
        EXPECT_EQ(voicesIn(atCatch), c.voices);
        EXPECT_EQ(w.parent(), bin);
        EXPECT_EQ(w.get<DragFrame>(), nullptr);
        EXPECT_EQ(w.get<BoxCollider>(), nullptr);
        // Compares two yes-or-no values, so it also fails when the pulse is gone in a room that
        // should keep it.
        EXPECT_EQ(w.get<ScaleBtnEffect>() == nullptr, c.pulseRemoved);
        EXPECT_EQ(NamedTweens::count(w) == 0, c.pulseRemoved);
        EXPECT_EQ(w.get<Sprite>()->sortingOrder, 25);
        Sprite& shine = *w.child(0)->get<Sprite>();
        EXPECT_EQ(shine.sortingOrder, c.firstChildOrder);
        EXPECT_TRUE(hit->isPlaying());
        EXPECT_GT(shine.color.a, 0);  // hidden only at the landing; the garden fades it from the press on

        release();
        run(kJump + 0.05f);
        expectNear(w.localPosition(), kLanding);
        EXPECT_EQ(shine.color.a, c.firstChildAlpha);
        EXPECT_EQ(lid->currentState(), "DustbinClose");
        // The recorder lives through all cases, but it was emptied at the catch, so this 1 belongs
        // to the current landing.
        EXPECT_EQ(audio.count("common/dustibining"), 1);
    }
}

// The room's controller removes the relay when the shovel is back, so a second call finds no relay.
struct ShovelRoom : RoomController {
    ShovelRoom() : RoomController(RoomIntro{}) {}
    GameObject* shovel = nullptr;
    int calls = 0;
    void firstLink() override {}
    // Called from within the relay's own handling of ShovePos, so the relay is taken off while its
    // message is still being delivered.
    void ReposShovel() override {
        ++calls;
        shovel->remove<ShovelRepos>();
    }
};

TEST_F(CollectorTest, ShovePosActsOncePerVisit) {
    for (const char* sceneName : {"BedroomScene", "GardenScene"}) {
        SCOPED_TRACE(sceneName);
        open(sceneName);
        GameObject& shovel = make("shovel");
        ShovelRoom& roomCtl = make(sceneName).add<ShovelRoom>();
        roomCtl.shovel = &shovel;
        // The relay has one target field per room: ShovelReposAgain is set for the bedroom and
        // ShoveRepos for the garden, and the other stays as it was made.
        ShovelRepos& relay = shovel.add<ShovelRepos>();
        (std::string(sceneName) == "BedroomScene" ? relay.ShovelReposAgain : relay.ShoveRepos) = &roomCtl;
        frame();
        EXPECT_TRUE(shovel.send("ShovePos"));
        // Sent in the same frame, so the removed relay must stop receiving at once, not just after
        // the next step. The third send checks that it stays gone.
        EXPECT_FALSE(shovel.send("ShovePos"));
        frame();
        EXPECT_FALSE(shovel.send("ShovePos"));
        EXPECT_EQ(roomCtl.calls, 1);
    }
}

}  // namespace
