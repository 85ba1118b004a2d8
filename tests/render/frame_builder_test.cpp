/*
 * Checks how FrameBuilder turns a scene seen by a camera into draw items: their order, their place
 * in pixels, what is left out and which are marked ambient. The fixture fills the shared image
 * library and layer list, then tests add objects to a scene it still owns. The first drawn() hands
 * that scene to the engine; later calls only build again. Particles, animations and tweens also
 * need an engine step after the hand-over before their effect shows in a built frame.
 */
#include <gtest/gtest.h>

#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"
#include "runtime/render/Animator.h"
#include "runtime/render/FrameBuilder.h"
#include "runtime/render/ImageLibrary.h"
#include "runtime/render/ParticleEffect.h"
#include "runtime/render/RenderModule.h"
#include "runtime/render/SortingLayers.h"
#include "runtime/render/Sprite.h"
#include "runtime/tween/Tween.h"

using namespace tt;

namespace {

// The camera sees x -10..10 and y -5..5 and makes a 200 x 100 picture: 10 pixels a unit.
struct FrameBuilderTest : ::testing::Test {
    Engine e;
    // Holds the scene until drawn() moves it into the engine, and is null from then on.
    std::unique_ptr<Scene> owned = std::make_unique<Scene>("test");
    // Refers to the scene object and not to the pointer, so moving `owned` leaves it valid. It
    // must be declared after `owned`, which it is initialised from.
    Scene& scene = *owned;
    Camera* camera = nullptr;

    void SetUp() override {
        installRender(e);
        // Two units wide and one high with the pivot in the middle: 20 x 10 pixels in this camera.
        ImageLibrary::instance().add("test/bar", {"bar.png", {2, 1}, {0.5f, 0.5f}});
        ImageLibrary::instance().add("test/corner", {"corner.png", {1, 1}, {0, 0}});
        // Names stand in drawing order, so everything on bowlLayer comes after everything on
        // Default.
        SortingLayers::instance().setNames({"Default", "bowlLayer"});
        camera = &scene.create("Main Camera").add<Camera>();
        // Half the visible height: 5 gives 10 units over 100 pixels, and the aspect of 2 makes
        // that 20 units over 200.
        camera->orthographicSize = 5;
        camera->aspect = 2;
        // The log is shared by all tests, so it is emptied for those that count warnings.
        Log::clear();
    }
    Sprite& sprite(GameObject& o, const std::string& image, const std::string& layer = "Default", int order = 0) {
        Sprite& s = o.add<Sprite>();
        s.image = image;
        s.sortingLayer = layer;
        s.sortingOrder = order;
        return s;
    }
    // Uses one name for both object and picture, so the list from drawn() tells which object was
    // drawn.
    Sprite& sprite(const std::string& name, const std::string& layer = "Default", int order = 0) {
        return sprite(scene.create(name), name, layer, order);
    }
    // Returns the picture names in drawing order. Tests that call build() themselves call this
    // first for its side effect, making the scene the active one.
    std::vector<std::string> drawn() {
        if (owned) e.scenes().setActive(std::move(owned));
        std::vector<std::string> out;
        for (const DrawItem& d : FrameBuilder::build(*camera, {200, 100}).items) out.push_back(d.image);
        return out;
    }
};

void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3);
    EXPECT_NEAR(actual.y, expected.y, 1e-3);
}

TEST_F(FrameBuilderTest, OrdersByLayerThenOrderThenSceneOrder) {
    // The lowest order of all, yet drawn last: the layer is compared before the order.
    sprite("bowl", "bowlLayer", -5);
    sprite("front", "Default", 10);
    sprite("backA");
    GameObject& parent = scene.create("parent");
    sprite(parent, "parentPic", "Default", 0);
    sprite(parent.createChild("child"), "childPic", "Default", 0);
    sprite("stray", "noSuchLayer", 1);
    // Lives outside the active scene, and at equal layer and order comes after that scene's
    // objects.
    GameObject& kept = e.scenes().persistent().create("kept");
    sprite(kept, "keptPic", "Default", 0);

    EXPECT_EQ(drawn(), (std::vector<std::string>{"backA", "parentPic", "childPic", "keptPic", "stray", "front", "bowl"}));
    // A second build, which would add another warning if the builder did not remember the unknown
    // layer.
    drawn();
    int warnings = 0;
    for (const LogLine& l : Log::lines()) warnings += l.text.find("\"noSuchLayer\"") != std::string::npos;
    EXPECT_EQ(warnings, 1) << "an unknown layer draws as Default and is warned about once";
}

TEST_F(FrameBuilderTest, QuadFollowsPivotPositionAndMirroring) {
    GameObject& o = scene.create("o");
    sprite(o, "test/bar").color = {1, 1, 1, 0.5f};
    o.setLocalPosition({1, 0, 0});
    o.setLocalScale({-1, 1, 1});
    drawn();
    DrawItem d = FrameBuilder::build(*camera, {200, 100}).items.at(0);
    // The bar's top-left corner (-1, 0.5) lands on (2, 0.5) when mirrored; its right edge points left.
    expectNear(d.origin, {120, 45});
    // Two units at 10 pixels each, negative because of the mirroring. The origin follows from x =
    // 1 + 1 = 2, so (2 + 10) * 10 = 120, and from y = 0.5, so (5 - 0.5) * 10 = 45.
    expectNear(d.axisU, {-20, 0});
    expectNear(d.axisV, {0, 10});
    EXPECT_FLOAT_EQ(d.color.a, 0.5f);
}

TEST_F(FrameBuilderTest, QuadTurnsWithParentRotationAndScale) {
    GameObject& parent = scene.create("parent");
    parent.setLocalEulerAngles({0, 0, 90});
    parent.setLocalScale({2, 2, 1});
    sprite(parent.createChild("c"), "test/corner");  // pivot at the bottom-left corner
    drawn();
    DrawItem d = FrameBuilder::build(*camera, {200, 100}).items.at(0);
    // Local top-left (0, 1) turns to (-2, 0); the right edge now points up the screen, the down edge right.
    expectNear(d.origin, {80, 50});
    // One unit doubled by the parent is 20 pixels. World up is negative here because picture y
    // grows downwards.
    expectNear(d.axisU, {0, -20});
    expectNear(d.axisV, {20, 0});
}

TEST_F(FrameBuilderTest, LeavesOutWhatIsHiddenOrOutsideButKeepsPlaceholders) {
    sprite("test/bar");
    GameObject& far = scene.create("far");
    // The view ends at x = 10, so this one is wholly outside.
    far.setLocalPosition({30, 0, 0});
    sprite(far, "farPic");
    GameObject& edge = scene.create("edge");
    edge.setLocalPosition({10.5f, 0, 0});  // half of the bar still shows
    sprite(edge, "test/bar");
    GameObject& hidden = scene.create("hidden");
    sprite(hidden, "hiddenPic");
    hidden.setActive(false);
    sprite("disabledPic").setEnabled(false);
    // An empty picture name gives no item, while a name the library does not know, as below, still
    // gives one.
    sprite(scene.create("empty"), "");
    sprite("not/in/manifest");
    EXPECT_EQ(drawn(), (std::vector<std::string>{"test/bar", "test/bar", "not/in/manifest"}));
}

TEST_F(FrameBuilderTest, ParticlesDrawAsSoftDotsOnTheirEffectsLayer) {
    sprite("bowl", "bowlLayer", 0);
    GameObject& o = scene.create("sparkle");
    ParticleEffect& fx = o.add<ParticleEffect>();
    // One burst of two with no steady rate gives exactly two dots, and zero speed keeps them on
    // the object, where their place can be worked out.
    fx.bursts = {{0, 2}};
    fx.rate = 0;
    fx.startSpeed = 0;
    fx.startSize = 1;
    fx.startColor = fx.endColor = {1, 0, 0, 1};
    fx.sortingLayer = "bowlLayer";
    fx.sortingOrder = 1;
    drawn();
    fx.play();
    e.step(1.0f / 60);
    std::vector<DrawItem> items = FrameBuilder::build(*camera, {200, 100}).items;
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].image, "bowl");
    EXPECT_EQ(items[1].image, kSoftDotImage);
    // A one-unit dot is 10 pixels wide and centred on the world origin, pixel (100, 50), so its
    // corner is 5 pixels up and left.
    expectNear(items[1].origin, {95, 45});
    expectNear(items[1].axisU, {10, 0});
    EXPECT_EQ(items[1].color, (Color{1, 0, 0, 1}));
}

// Looping particles, and whatever a looping animation moves, are ambient; a frame where only they
// changed counts as at rest. One-off bursts and finished animations are not ambient.
TEST_F(FrameBuilderTest, LoopingDecorationsAreAmbient) {
    GameObject& rocking = scene.create("rocking");
    sprite(rocking, "test/bar");
    // Has no animation of its own: it must be marked because its animated parent carries it along.
    sprite(rocking.createChild("child"), "test/corner");
    Animator& anim = rocking.add<Animator>();
    AnimationState rock;
    rock.length = 1;
    rock.loop = true;
    anim.states.byName["Rock"] = rock;
    AnimationState once = rock;
    once.loop = false;
    anim.states.byName["Once"] = once;
    anim.defaultState = "Rock";
    sprite("still");
    // Makes effects that differ only in looping, each with a single motionless particle, so any
    // difference in the marks comes from that flag.
    auto looping = [&](bool loop) {
        ParticleEffect& fx = scene.create("sparkles").add<ParticleEffect>();
        fx.looping = loop;
        fx.rate = 0;
        fx.bursts = {{0, 1}};
        fx.startSpeed = 0;
        return &fx;
    };
    ParticleEffect* ambientFx = looping(true);
    ParticleEffect* burst = looping(false);
    drawn();
    ambientFx->play();
    burst->play();
    e.step(1.0f / 60);

    const DrawList first = FrameBuilder::build(*camera, {200, 100});
    std::vector<std::pair<std::string, bool>> marks;
    for (const DrawItem& d : first.items) marks.emplace_back(d.image, d.ambient);
    EXPECT_EQ(marks, (std::vector<std::pair<std::string, bool>>{
                         {"test/bar", true}, {"test/corner", true}, {"still", false},
                         {kSoftDotImage, true}, {kSoftDotImage, false}}));

    // Moves an ambient picture and drops the looping dot, item 3. Neither counts, so even a
    // differing number of items still compares as the same.
    DrawList moved = first;
    moved.items[0].origin.x += 3;
    moved.items.erase(moved.items.begin() + 3);
    EXPECT_TRUE(sameApartFromAmbient(first, moved));
    DrawList other = first;
    // Item 2 is "still", which nothing animates, so a changed alpha is a real change.
    other.items[2].color.a = 0.5f;
    EXPECT_FALSE(sameApartFromAmbient(first, other));
    other = first;
    // Item 4 is the one-off burst's dot, whose disappearance does count.
    other.items.erase(other.items.begin() + 4);
    EXPECT_FALSE(sameApartFromAmbient(first, other));

    anim.play("Once");
    // Two seconds run past the one-second length of "Once", so the animation has finished.
    e.step(2);
    EXPECT_FALSE(FrameBuilder::build(*camera, {200, 100}).items[0].ambient);
}

// What an endless tween moves (a cue's pulse) is decoration while the tween lives; a tween that ends
// leaves it a plain picture again.
TEST_F(FrameBuilderTest, WhatEndlessTweensMoveIsAmbient) {
    GameObject& pulsing = scene.create("pulsing");
    sprite(pulsing, "test/bar");
    GameObject& moving = scene.create("moving");
    sprite(moving, "test/corner");
    drawn();
    // A loop count of -1 never ends, which is what makes the moved object ambient.
    Tween pulse = tweens::scale(pulsing, {1.2f, 1.2f, 1}, 0.5f).loops(-1, LoopType::Yoyo);
    // Still running when the frame is built, but it has an end, so its object stays unmarked.
    tweens::move(moving, {1, 0, 0}, 0.5f);
    e.step(1.0f / 60);
    std::vector<bool> marks;
    for (const DrawItem& d : FrameBuilder::build(*camera, {200, 100}).items) marks.push_back(d.ambient);
    EXPECT_EQ(marks, (std::vector<bool>{true, false}));

    pulse.kill();
    // The frame is built after another step, once the engine has run without the killed tween.
    e.step(1.0f / 60);
    EXPECT_FALSE(FrameBuilder::build(*camera, {200, 100}).items[0].ambient);
}

// Reads the game's real layer file, so an edit there that moves Default from first place or drops
// bowlLayer fails here.
TEST(SortingLayersFile, GameLayersLoadWithDefaultFirst) {
    SortingLayers layers;
    ASSERT_TRUE(layers.load(std::string(TT_SOURCE_DIR) + "/game/sorting_layers.json"));
    EXPECT_EQ(layers.index("Default"), 0);
    EXPECT_GT(layers.index("bowlLayer"), 0);
}

}  // namespace
