/*
 * Gives dropUnseen hand-made draw lists for a 200 x 100 picture and checks which items remain, by
 * name and in order. The tests cover items that cannot be seen themselves, a cover that hides
 * everything below it, and near-covers that must hide nothing. No engine or scene is involved;
 * only the shared image library is, because it says which pictures are opaque.
 */
#include <gtest/gtest.h>

#include "runtime/render/FrameCulling.h"
#include "runtime/render/ImageLibrary.h"

using namespace tt;

namespace {

// A 200 x 100 picture; "cull/wall" is opaque, "cull/window" is not.
struct FrameCullingTest : ::testing::Test {
    void SetUp() override {
        // Opacity has to be declared: the window leaves the flag out and is then treated as
        // see-through.
        ImageLibrary::instance().add("cull/wall", {.file = "wall.png", .size = {2, 1}, .opaque = true});
        ImageLibrary::instance().add("cull/window", {.file = "window.png", .size = {2, 1}});
    }
    static DrawItem item(const std::string& name, DrawItem::Kind kind, Vec2 origin, Vec2 size, float alpha = 1) {
        DrawItem d;
        d.kind = kind;
        // The name goes to the field its kind uses. A rectangle has neither, so it shows up in the
        // results as an empty string.
        d.image = kind == DrawItem::Kind::Image ? name : "";
        d.text = kind == DrawItem::Kind::Text ? name : "";
        d.origin = origin;
        d.axisU = {size.x, 0};
        d.axisV = {0, size.y};
        d.color = {1, 1, 1, alpha};
        return d;
    }
    static DrawItem picture(const std::string& id, Vec2 origin = {0, 0}, Vec2 size = {200, 100}, float alpha = 1) {
        return item(id, DrawItem::Kind::Image, origin, size, alpha);
    }
    static std::vector<std::string> kept(std::vector<DrawItem> items) {
        DrawList frame;
        frame.windowSize = {200, 100};
        frame.items = std::move(items);
        dropUnseen(frame);
        std::vector<std::string> names;
        for (const DrawItem& d : frame.items) names.push_back(d.kind == DrawItem::Kind::Text ? d.text : d.image);
        return names;
    }
};

TEST_F(FrameCullingTest, ItemsWithoutOpacityOrOutsideThePictureAreLeftOut) {
    using K = DrawItem::Kind;
    // Only an alpha of 0 removes an item; the last one, at 0.01, has to stay.
    EXPECT_EQ(kept({picture("cull/window", {10, 10}, {20, 20}, 0), item("gone", K::Text, {0, 0}, {50, 20}, 0),
                    item("", K::Rect, {0, 0}, {50, 20}, 0), picture("cull/window", {10, 10}, {20, 20}, 0.01f)}),
              (std::vector<std::string>{"cull/window"}));
    // Past each edge, and a turned quad whose corners all lie outside; text may overflow its box.
    DrawItem turned = picture("turned", {-30, -30});
    turned.axisU = {20, -5};
    turned.axisV = {5, 20};
    // "left" ends at x -5 and "above" at y -1, while "edge" ends at x 1 and so keeps one column in
    // view. The text's box ends at -20, but its letters may run on, so it must not be dropped by
    // its box.
    EXPECT_EQ(kept({picture("left", {-25, 0}, {20, 20}), picture("right", {201, 0}, {20, 20}),
                    picture("above", {0, -21}, {20, 20}), picture("below", {0, 101}, {20, 20}), turned,
                    picture("edge", {-19, 90}, {20, 20}), item("overflowing", K::Text, {-80, 0}, {60, 20})}),
              (std::vector<std::string>{"edge", "overflowing"}));
}

TEST_F(FrameCullingTest, AnOpaquePictureOverTheWholePictureHidesEverythingUnderIt) {
    using K = DrawItem::Kind;
    EXPECT_EQ(kept({picture("cull/window"), picture("cull/wall"), item("title", K::Text, {0, 0}, {200, 20})}),
              (std::vector<std::string>{"cull/wall", "title"}));
    // The topmost cover counts; a mirrored one, one a little larger and an opaque rectangle cover too.
    DrawItem mirrored = picture("cull/wall", {201, -1}, {-202, 102});
    EXPECT_EQ(kept({picture("cull/window"), picture("cull/wall"), mirrored, picture("cull/window")}),
              (std::vector<std::string>{"cull/wall", "cull/window"}));
    EXPECT_EQ(kept({picture("cull/window"), item("", K::Rect, {0, 0}, {200, 100})}), (std::vector<std::string>{""}));
}

TEST_F(FrameCullingTest, WhatLetsTheItemsUnderItShowKeepsThem) {
    // With the axes below this becomes a diamond whose upper edges just touch the picture's top
    // corners. It does fill the picture, but a turned quad is not counted as a cover, so the item
    // below stays.
    DrawItem turned = picture("cull/wall", {100, -100}, {300, 300});
    turned.axisU = {212, 212};
    turned.axisV = {-212, 212};
    DrawItem cut = picture("cull/wall");
    // Only half of the image's width is used. Such a cut picture does not count as a cover either,
    // even at full size and full alpha.
    cut.u1 = 0.5f;
    const std::vector<DrawItem> covers = {picture("cull/wall", {0, 0}, {200, 100}, 0.99f),  // fading in
                                          picture("cull/wall", {1, 0}),                      // a gap at the left
                                          picture("cull/window"),                            // not opaque
                                          turned, cut};
    for (const DrawItem& cover : covers) {
        const std::vector<std::string> names = kept({picture("cull/window", {10, 10}, {20, 20}), cover});
        EXPECT_EQ(names.size(), 2u) << cover.image << " at " << cover.origin.x << "," << cover.origin.y;
    }
}

}  // namespace
