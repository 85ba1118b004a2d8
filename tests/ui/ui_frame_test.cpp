/*
 * Builds a small scene with one camera and one canvas, adds images and texts to it, and checks the
 * draw list that appendUi makes from them. Most tests set up components, call frame() and compare
 * the resulting quads in pixels; the hierarchy test calls appendUi itself on a list that already
 * holds an item. The two tests that depend on something happening over time run e.step() before
 * they collect the frame.
 */
#include <gtest/gtest.h>

#include "runtime/core/Engine.h"
#include "runtime/tween/NamedTweens.h"
#include "runtime/render/Camera.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/UIImage.h"
#include "runtime/ui/UIText.h"
#include "runtime/ui/UiFrame.h"
#include "runtime/ui/UiModule.h"

using namespace tt;

namespace {

// A 1000x500 picture of a 20x10 world view: 50 pixels per world unit, world (0, 0) at pixel (500, 250).
struct UiFrameTest : ::testing::Test {
    Engine e;
    // Both pointers refer to objects owned by the scene, which SetUp hands to the engine, so they
    // stay valid as long as that scene does.
    Camera* camera = nullptr;
    GameObject* canvas = nullptr;

    void SetUp() override {
        Camera::setScreenSize({1000, 500});
        auto scene = std::make_unique<Scene>("ui");
        GameObject& cam = scene->create("Main Camera");
        cam.tag = "MainCamera";
        cam.setLocalPosition({0, 0, -10});
        camera = &cam.add<Camera>();
        // Matches 1000 / 500, so a view 10 units tall is 20 units wide and a unit is 50 pixels
        // along both axes.
        camera->aspect = 2;
        canvas = &scene->create("Canvas");
        canvas->add<Canvas>();
        e.scenes().setActive(std::move(scene));
    }
    // The screen size is static and outlives the fixture, so it must not stay at 1000x500 for
    // tests that run later.
    void TearDown() override { Camera::setScreenSize({1280, 723}); }

    // The size is in world units. No picture is named here, so a test that wants an Image item
    // sets one itself.
    UIImage& image(GameObject& parent, const std::string& name, Vec2 size) {
        auto& i = parent.createChild(name).add<UIImage>();
        i.size = size;
        return i;
    }
    // Starts from an empty list on each call, so item 0 is the first UI item.
    DrawList frame() {
        DrawList list;
        appendUi(list, *camera);
        return list;
    }
};

// All values are pixels: origin is the corner with the smallest x and y, axisU spans the width and
// axisV the height.
void expectQuad(const DrawItem& item, Vec2 origin, Vec2 axisU, Vec2 axisV) {
    EXPECT_NEAR(item.origin.x, origin.x, 1e-3f);
    EXPECT_NEAR(item.origin.y, origin.y, 1e-3f);
    EXPECT_NEAR(item.axisU.x, axisU.x, 1e-3f);
    EXPECT_NEAR(item.axisU.y, axisU.y, 1e-3f);
    EXPECT_NEAR(item.axisV.x, axisV.x, 1e-3f);
    EXPECT_NEAR(item.axisV.y, axisV.y, 1e-3f);
}

// The quad stays the whole image; the fill picks the part of it that is drawn, so the platform
// draws exactly that span of the quad (shrinking both would fill by the square of the amount).
TEST_F(UiFrameTest, FillAmountPicksThePartOfTheImageDrawn) {
    // With None the amount is ignored. Horizontal keeps u from 0 up to the fill, while Vertical
    // keeps the end of the v range: 0.25 leaves v from 1 - 0.25 = 0.75 to 1.
    struct Case {
        FillMethod method;
        float fill;
        Vec2 origin, axisU, axisV;
        float u0, v0, u1, v1;
    };
    // A 4x1 bar centred on the canvas: pixels x 400..600, y 225..275.
    const Case cases[] = {
        {FillMethod::None, 0.25f, {400, 225}, {200, 0}, {0, 50}, 0, 0, 1, 1},
        {FillMethod::Horizontal, 0.25f, {400, 225}, {200, 0}, {0, 50}, 0, 0, 0.25f, 1},
        {FillMethod::Vertical, 0.25f, {400, 225}, {200, 0}, {0, 50}, 0, 0.75f, 1, 1},
        {FillMethod::Horizontal, 1, {400, 225}, {200, 0}, {0, 50}, 0, 0, 1, 1},
    };
    UIImage& bar = image(*canvas, "fillBar", {4, 1});
    bar.image = "shell/bar";
    for (const Case& c : cases) {
        // Ten times the method's value plus the fill, which tells the two Horizontal rows apart in
        // a failure message.
        SCOPED_TRACE(static_cast<int>(c.method) * 10 + c.fill);
        bar.fillMethod = c.method;
        bar.setFillAmount(c.fill);
        DrawList list = frame();
        ASSERT_EQ(list.items.size(), 1u);
        const DrawItem& item = list.items[0];
        EXPECT_EQ(item.kind, DrawItem::Kind::Image);
        EXPECT_EQ(item.image, "shell/bar");
        expectQuad(item, c.origin, c.axisU, c.axisV);
        EXPECT_FLOAT_EQ(item.u0, c.u0);
        EXPECT_FLOAT_EQ(item.v0, c.v0);
        EXPECT_FLOAT_EQ(item.u1, c.u1);
        EXPECT_FLOAT_EQ(item.v1, c.v1);
    }
}

TEST_F(UiFrameTest, EmptyFillDrawsNothingAndFillIsClamped) {
    UIImage& bar = image(*canvas, "fillBar", {4, 1});
    // Needed for the empty frame below, since an image with method None is drawn whole whatever
    // its amount.
    bar.fillMethod = FillMethod::Horizontal;
    bar.setFillAmount(-0.5f);
    EXPECT_EQ(bar.getFillAmount(), 0);
    EXPECT_TRUE(frame().items.empty());
    bar.setFillAmount(3);
    EXPECT_EQ(bar.getFillAmount(), 1);
}

TEST_F(UiFrameTest, ImageColourAndPlainRectangles) {
    UIImage& bg = image(*canvas, "Bg", {20, 10});
    bg.setColor({0, 0, 0, 0.25f});
    EXPECT_EQ(bg.getColor(), (Color{0, 0, 0, 0.25f}));
    DrawList list = frame();
    ASSERT_EQ(list.items.size(), 1u);
    // No picture was named, so the item is a plain Rect instead of an Image.
    EXPECT_EQ(list.items[0].kind, DrawItem::Kind::Rect);
    EXPECT_EQ(list.items[0].color, (Color{0, 0, 0, 0.25f}));
    expectQuad(list.items[0], {0, 0}, {1000, 0}, {0, 500});
}

TEST_F(UiFrameTest, TextItemCarriesItsStringColourSizeAndWrapWidth) {
    auto& text = canvas->createChild("Text1").add<UIText>();
    text.size = {6, 2};
    text.fontSize = 0.4f;
    text.align = TextAlign::Right;
    text.setColor({1, 0, 0, 0.5f});
    text.setText("Grand");
    text.appendText("mother");
    EXPECT_EQ(text.text(), "Grandmother");
    DrawList list = frame();
    ASSERT_EQ(list.items.size(), 1u);
    const DrawItem& item = list.items[0];
    EXPECT_EQ(item.kind, DrawItem::Kind::Text);
    EXPECT_EQ(item.text, "Grandmother");
    EXPECT_EQ(item.color, (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(item.align, TextAlign::Right);
    // 0.4 units * 50 = 20 pixels, and the wrap width is the box width, 6 * 50 = 300.
    EXPECT_NEAR(item.fontPixels, 20, 1e-3f);
    EXPECT_NEAR(item.wrapWidth, 300, 1e-3f);
    expectQuad(item, {350, 200}, {300, 0}, {0, 100});
}

TEST_F(UiFrameTest, TextStaysUprightUnderAMirroredParentAndEmptyTextDrawsNothing) {
    GameObject& speech = canvas->createChild("GM");
    speech.setLocalScale({-0.5f, 0.5f, 1});
    auto& text = speech.createChild("Text2").add<UIText>();
    text.size = {6, 2};
    EXPECT_TRUE(frame().items.empty());
    text.appendText("It's time");
    DrawList list = frame();
    ASSERT_EQ(list.items.size(), 1u);
    // The mirrored scale counts by its absolute value: 6 * 0.5 * 50 = 150 pixels wide, starting at
    // 500 - 75 = 425, with axisU still pointing right.
    expectQuad(list.items[0], {425, 225}, {150, 0}, {0, 50});
    EXPECT_NEAR(list.items[0].wrapWidth, 150, 1e-3f);

    speech.setLocalScale({0, 0, 0});  // a hidden speech bubble shows no sliver of text
    EXPECT_TRUE(frame().items.empty());
}

// Parents come before their children and siblings follow in creation order, with the persistent
// scene's canvas after the active one. Inactive objects, disabled components and images without a
// canvas above them are skipped.
TEST_F(UiFrameTest, UiFollowsWorldItemsInHierarchyOrder) {
    DrawList list;
    list.items.push_back({});
    list.items[0].image = "world";
    GameObject& a = image(*canvas, "a", {1, 1}).gameObject();
    a.createChild("a1").add<UIText>().setText("a1");
    image(*canvas, "hidden", {1, 1}).gameObject().setActive(false);
    image(*canvas, "b", {1, 1}).setEnabled(false);
    image(*canvas, "c", {1, 1});
    image(*e.scenes().active()->roots()[0], "notOnACanvas", {1, 1});
    GameObject& kept = e.scenes().persistent().create("KeptCanvas");
    kept.add<Canvas>();
    image(kept, "kept", {1, 1});
    // Only the images expected to show get a name; one drawn by mistake would still add an entry
    // and fail the comparison.
    for (GameObject* o : {&a, canvas->findChild("c"), kept.findChild("kept")}) o->get<UIImage>()->image = o->name;
    appendUi(list, *camera);
    std::vector<std::string> order;
    for (const DrawItem& item : list.items) order.push_back(item.kind == DrawItem::Kind::Text ? item.text : item.image);
    EXPECT_EQ(order, (std::vector<std::string>{"world", "a", "a1", "c", "kept"}));
}

TEST_F(UiFrameTest, CanvasFollowsTheCameraSoUiStaysPutOnScreen) {
    // Must come before the step, which is when the canvas is moved and scaled to fit the camera.
    installUi(e);
    image(*canvas, "bar", {4, 1});
    camera->gameObject().setLocalPosition({3, 1, -10});
    camera->setOrthographicSize(2.5f);
    e.step(1.0f / 60);
    EXPECT_EQ(canvas->position(), (Vec3{3, 1, 0}));
    // Half the view height is now 2.5 instead of 5, so the canvas shrinks to 2.5 / 5 = 0.5.
    EXPECT_EQ(canvas->localScale(), (Vec3{0.5f, 0.5f, 0.5f}));
    DrawList list = frame();
    ASSERT_EQ(list.items.size(), 1u);
    // A unit now covers 100 pixels, so the bar is 4 * 0.5 * 100 = 200 wide, the same quad as with
    // the camera at the origin.
    expectQuad(list.items[0], {400, 225}, {200, 0}, {0, 50});
}

// What an endless tween moves is decoration, and so is what lies under it.
TEST_F(UiFrameTest, WhatAnEndlessTweenMovesIsAmbientWithItsChildren) {
    GameObject& button = canvas->createChild("next button");
    button.add<UIImage>().size = {2, 2};
    image(button, "glow", {3, 3});
    image(*canvas, "panel", {4, 4});
    NamedTweens::scaleTo(button, {.x = 1.1f, .y = 1.1f, .time = 0.5f, .loopType = NamedTweens::LoopType::PingPong});
    e.step(1 / 60.f);
    std::vector<bool> ambient;
    // The loop keeps the temporary list alive while it reads the items, which arrive as button,
    // glow, panel.
    for (const DrawItem& d : frame().items) ambient.push_back(d.ambient);
    EXPECT_EQ(ambient, (std::vector<bool>{true, true, false}));
}

}  // namespace
