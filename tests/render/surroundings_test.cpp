#include <gtest/gtest.h>

#include <algorithm>

#include "runtime/render/ImageLibrary.h"
#include "runtime/render/Surroundings.h"

using namespace tt;

namespace {

// Where an item's shown part lies, in picture pixels.
struct Box {
    float x0, y0, x1, y1;
};

Box shownBox(const DrawItem& d) {
    const float xa = d.origin.x + d.u0 * d.axisU.x, xb = d.origin.x + d.u1 * d.axisU.x;
    const float ya = d.origin.y + d.v0 * d.axisV.y, yb = d.origin.y + d.v1 * d.axisV.y;
    return {std::min(xa, xb), std::min(ya, yb), std::max(xa, xb), std::max(ya, yb)};
}

// A 200 x 100 picture over a "wall" backdrop (opaque) at `origin`, `size`.
struct SurroundingsTest : ::testing::Test {
    void SetUp() override { ImageLibrary::instance().add("around/wall", {.file = "wall.png", .size = {2, 1}, .opaque = true}); }

    static DrawItem item(DrawItem::Kind kind, Vec2 origin, Vec2 size, Color color = {}) {
        DrawItem d;
        d.kind = kind;
        d.image = kind == DrawItem::Kind::Image ? "around/wall" : "";
        d.origin = origin;
        d.axisU = {size.x, 0};
        d.axisV = {0, size.y};
        d.color = color;
        return d;
    }
    static DrawList frame(std::vector<DrawItem> items) {
        DrawList f;
        f.windowSize = {200, 100};
        f.clear = {0.2f, 0.3f, 0.4f, 1};
        f.items = std::move(items);
        return f;
    }
    static DrawItem wall(Vec2 origin = {0, 0}, Vec2 size = {200, 100}) { return item(DrawItem::Kind::Image, origin, size); }
};

TEST_F(SurroundingsTest, AWideWindowGetsTheBackdropsEdgesRunOnBesideThePictureOnly) {
    const std::vector<DrawItem> around = surroundingsOf(frame({wall()}), {-50, 0, 250, 100});
    ASSERT_FALSE(around.empty());
    float left = 0, right = 200;
    for (const DrawItem& d : around) {
        EXPECT_EQ(d.image, "around/wall");
        const Box b = shownBox(d);
        // Beside the picture, a few pixels into it at most, and never its outermost colours.
        EXPECT_TRUE(b.x1 <= 3.001f || b.x0 >= 196.999f) << b.x0 << ".." << b.x1;
        EXPECT_GE(b.y0, -3.001f);
        EXPECT_LE(b.y1, 103.001f);
        EXPECT_TRUE(d.u0 > 0 && d.u1 < 1) << d.u0 << ".." << d.u1;
        left = std::min(left, b.x0), right = std::max(right, b.x1);
    }
    EXPECT_LE(left, -50);
    EXPECT_GE(right, 250);
}

// Every pixel of the window outside the picture is covered, also where a renderer cuts a piece
// short by a pixel at its start and its end.
TEST_F(SurroundingsTest, TheWindowOutsideThePictureIsCoveredWithoutGaps) {
    struct Case {
        const char* name;
        WindowAround window;
        DrawItem backdrop;
    };
    const Case cases[] = {
        {"wide window", {-50.5f, 0, 250.5f, 100}, wall()},
        {"tall window", {0, -30.25f, 200, 130.25f}, wall()},
        {"a backdrop reaching past the picture", {-50, -10, 250, 110}, wall({-20, -5}, {240, 110})},
        {"a mirrored backdrop", {-50, 0, 250, 100}, item(DrawItem::Kind::Image, {200, 0}, {-200, 100})},
    };
    for (const Case& c : cases) {
        std::vector<Box> cut;
        for (const DrawItem& d : surroundingsOf(frame({c.backdrop}), c.window)) {
            const Box b = shownBox(d);
            cut.push_back({b.x0 + 1, b.y0 + 1, b.x1 - 1, b.y1 - 1});
        }
        int gaps = 0;
        for (float y = c.window.top + 0.5f; y < c.window.bottom; y += 1)
            for (float x = c.window.left + 0.5f; x < c.window.right; x += 1) {
                const bool inPicture = x > 0 && x < 200 && y > 0 && y < 100;
                const bool covered = std::any_of(cut.begin(), cut.end(), [&](const Box& b) {
                    return x >= b.x0 - 0.5f && x <= b.x1 + 0.5f && y >= b.y0 - 0.5f && y <= b.y1 + 0.5f;
                });
                gaps += !inPicture && !covered;
            }
        EXPECT_EQ(gaps, 0) << c.name;
    }
}

TEST_F(SurroundingsTest, ABackdropReachingPastThePictureShowsItsOwnColoursThereFirst) {
    const std::vector<DrawItem> around = surroundingsOf(frame({wall({-20, 0}, {240, 100})}), {-50, 0, 250, 100});
    const auto own = std::find_if(around.begin(), around.end(), [](const DrawItem& d) {
        const Box b = shownBox(d);
        return b.x0 <= -10 && b.x1 >= -10;
    });
    ASSERT_NE(own, around.end());
    // Pixel -10 shows the backdrop's own column 10 of 240.
    EXPECT_NEAR((-10 - own->origin.x) / own->axisU.x, 10.0f / 240, 1e-4f);
}

TEST_F(SurroundingsTest, TheWindowOfThePicturesShapeHasNoSurroundings) {
    EXPECT_TRUE(surroundingsOf(frame({wall()}), {0, 0, 200, 100}).empty());
}

TEST_F(SurroundingsTest, WithoutABackdropTheClearColourRunsOn) {
    const DrawItem small = wall({50, 20}, {40, 40});
    const std::vector<DrawItem> around = surroundingsOf(frame({small}), {-50, 0, 250, 100});
    ASSERT_EQ(around.size(), 2u);
    for (const DrawItem& d : around) {
        EXPECT_EQ(d.kind, DrawItem::Kind::Rect);
        EXPECT_EQ(d.color, (Color{0.2f, 0.3f, 0.4f, 1}));
    }
}

TEST_F(SurroundingsTest, ADimmingLayerOverTheBackdropRunsOnOverTheSurroundings) {
    const Color dim{0, 0, 0, 0.5f};
    const DrawItem layer = item(DrawItem::Kind::Rect, {0, 0}, {200, 100}, dim);
    const DrawItem button = item(DrawItem::Kind::Rect, {10, 10}, {20, 20}, {1, 0, 0, 1});
    const std::vector<DrawItem> around = surroundingsOf(frame({wall(), layer, button}), {0, -30, 200, 130});
    ASSERT_GE(around.size(), 2u);
    EXPECT_EQ(around.back().kind, DrawItem::Kind::Rect);
    EXPECT_EQ(around.back().color, dim);
    EXPECT_EQ(std::count_if(around.begin(), around.end(), [](const DrawItem& d) { return d.kind == DrawItem::Kind::Rect; }), 2);
}

}  // namespace
