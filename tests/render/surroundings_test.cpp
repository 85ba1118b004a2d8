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

// A 200 x 100 picture over a "wall" backdrop (opaque) at `origin`, `size`. The "room" backdrop has art
// around it reaching 50 pixels past each side and 50 above and below the picture when shown whole;
// the "band" over its top half has art reaching 50 pixels past each side only.
struct SurroundingsTest : ::testing::Test {
    void SetUp() override {
        ImageLibrary& library = ImageLibrary::instance();
        library.add("around/wall", {.file = "wall.png", .size = {2, 1}, .opaque = true});
        library.add("around/room", {.file = "room.png", .size = {2, 1}, .opaque = true,
                                    .around = ImageAround{"around/room.around", -0.25f, -0.5f, 1.25f, 1.5f}});
        library.add("around/room.around", {.file = "room.around.png", .size = {3, 2}, .beside = true});
        library.add("around/band", {.file = "band.png", .size = {2, 0.5f},
                                    .around = ImageAround{"around/band.around", -0.25f, 0, 1.25f, 1}});
        library.add("around/band.around", {.file = "band.around.png", .size = {3, 0.5f}, .beside = true});
    }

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
    static DrawItem picture(const char* image, Vec2 origin, Vec2 size) {
        DrawItem d = item(DrawItem::Kind::Image, origin, size);
        d.image = image;
        return d;
    }
    static DrawItem room() { return picture("around/room", {0, 0}, {200, 100}); }
};

// Where the picture shows the pixel (x, y) of the window, in its unit picture space.
Vec2 shownAt(const DrawItem& d, float x, float y) { return {(x - d.origin.x) / d.axisU.x, (y - d.origin.y) / d.axisV.y}; }

const DrawItem* pieceAt(const std::vector<DrawItem>& items, float x, float y) {
    const auto it = std::find_if(items.begin(), items.end(), [&](const DrawItem& d) {
        const Box b = shownBox(d);
        return x >= b.x0 && x <= b.x1 && y >= b.y0 && y <= b.y1;
    });
    return it == items.end() ? nullptr : &*it;
}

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
        {"a backdrop with art around it, in a window larger still", {-80.5f, -70.25f, 280.5f, 170.25f}, room()},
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

// Beside the picture the art around the backdrop shows where it lies; beyond that art its edges are
// stretched outwards.
TEST_F(SurroundingsTest, TheArtAroundTheBackdropShowsBesideThePictureAndItsEdgesRunOnBeyond) {
    const std::vector<DrawItem> all = surroundingsOf(frame({room()}), {-80, -70, 280, 170});
    const auto isArt = [](const DrawItem& d) { return d.image == "around/room.around"; };
    // Under the art lie the backdrop's own edges, for a page that has not fetched the art yet.
    const auto art = std::find_if(all.begin(), all.end(), isArt);
    ASSERT_NE(art, all.begin());
    EXPECT_TRUE(std::all_of(all.begin(), art, [](const DrawItem& d) { return d.image == "around/room"; }));
    EXPECT_TRUE(std::all_of(art, all.end(), isArt));
    const std::vector<DrawItem> around(art, all.end());
    struct Case {
        float x, y;
        Vec2 shown;  // in the art around, 300 x 200 pixels from (-50, -50)
    };
    const Case inside[] = {{-30, 20, {20.0f / 300, 70.0f / 200}}, {240, 120, {290.0f / 300, 170.0f / 200}},
                           {100, -40, {150.0f / 300, 10.0f / 200}}};
    for (const Case& c : inside) {
        const DrawItem* piece = pieceAt(around, c.x, c.y);
        ASSERT_NE(piece, nullptr) << c.x << "," << c.y;
        EXPECT_NEAR(shownAt(*piece, c.x, c.y).x, c.shown.x, 1e-4f) << c.x << "," << c.y;
        EXPECT_NEAR(shownAt(*piece, c.x, c.y).y, c.shown.y, 1e-4f) << c.x << "," << c.y;
    }
    // Past the art's left edge and below its bottom: only its outermost colours, run on.
    const DrawItem* left = pieceAt(around, -70, 20);
    ASSERT_NE(left, nullptr);
    EXPECT_LT(left->u1, 0.01f);
    EXPECT_GT(left->v1 - left->v0, 0.1f);
    const DrawItem* corner = pieceAt(around, 270, 165);
    ASSERT_NE(corner, nullptr);
    EXPECT_GT(corner->u0, 0.99f);
    EXPECT_GT(corner->v0, 0.99f);
}

// A picture over the backdrop with art around it carries on over the backdrop's, as far as its art
// reaches and no further.
TEST_F(SurroundingsTest, ThePictureOverTheBackdropCarriesOnAsFarAsItsArtReaches) {
    const DrawItem band = picture("around/band", {0, 0}, {200, 50});
    const std::vector<DrawItem> around = surroundingsOf(frame({room(), band}), {-80, -70, 280, 170});
    const auto first = std::find_if(around.begin(), around.end(), [](const DrawItem& d) { return d.image == "around/band.around"; });
    ASSERT_NE(first, around.end());
    EXPECT_TRUE(std::all_of(first, around.end(), [](const DrawItem& d) { return d.image == "around/band.around"; }));
    for (auto d = first; d != around.end(); ++d) {
        const Box b = shownBox(*d);
        EXPECT_GE(b.x0, -50.001f);
        EXPECT_LE(b.x1, 250.001f);
        EXPECT_GE(b.y0, -0.001f);
        EXPECT_LE(b.y1, 50.001f);
    }
    const std::vector<DrawItem> art(first, around.end());
    const DrawItem* beside = pieceAt(art, -25, 25);
    ASSERT_NE(beside, nullptr);
    EXPECT_NEAR(shownAt(*beside, -25, 25).x, 25.0f / 300, 1e-4f);
    EXPECT_EQ(pieceAt(art, -60, 25), nullptr);
}

// Each picture is shown in one size: the one its least magnified piece asks for.
TEST_F(SurroundingsTest, EachPictureIsSizedByItsLeastMagnifiedPiece) {
    const std::vector<DrawItem> around = surroundingsOf(frame({room()}), {-80, -70, 280, 170});
    const std::map<std::string, const DrawItem*> sizing = sizingItems(around);
    ASSERT_EQ(sizing.count("around/room.around"), 1u);
    EXPECT_NEAR(sizing.at("around/room.around")->axisU.x, 300, 1e-3f);
    EXPECT_NEAR(sizing.at("around/room.around")->axisV.y, 200, 1e-3f);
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

// A dimming picture over the whole picture (a close-up's dimmer) runs on over the backdrop's art the
// way the backdrop does, in its colour and see-through as it is.
TEST_F(SurroundingsTest, AFullPictureOverTheBackdropWithoutArtAroundItRunsOnOverIt) {
    DrawItem dimmer = wall({-10, -5}, {220, 110});
    dimmer.color = {1, 1, 1, 0.5f};
    const std::vector<DrawItem> around = surroundingsOf(frame({room(), dimmer}), {-80, -70, 280, 170});
    const auto first = std::find_if(around.begin(), around.end(), [](const DrawItem& d) { return d.image == "around/wall"; });
    ASSERT_NE(first, around.end());
    EXPECT_TRUE(std::all_of(around.begin(), first, [](const DrawItem& d) { return d.image.starts_with("around/room"); }));
    const std::vector<DrawItem> dim(first, around.end());
    for (const auto& [x, y] : {std::pair{-75.0f, 100.0f}, std::pair{275.0f, -65.0f}, std::pair{100.0f, 165.0f}}) {
        const DrawItem* piece = pieceAt(dim, x, y);
        ASSERT_NE(piece, nullptr) << x << "," << y;
        EXPECT_EQ(piece->color, dimmer.color);
    }
    // One with art around it (a see-through card over the room) runs on by its art, stretched beyond.
    DrawItem card = room();
    card.color = {1, 1, 1, 0.5f};
    const std::vector<DrawItem> withCard = surroundingsOf(frame({wall(), card}), {-80, -70, 280, 170});
    const auto art = std::find_if(withCard.begin(), withCard.end(), [](const DrawItem& d) { return d.image == "around/room.around"; });
    ASSERT_NE(art, withCard.end());
    const std::vector<DrawItem> cardArt(art, withCard.end());
    const DrawItem* beyond = pieceAt(cardArt, -70, 20);
    ASSERT_NE(beyond, nullptr);
    EXPECT_LT(beyond->u1, 0.01f);
    EXPECT_EQ(beyond->color, card.color);
}

}  // namespace
