#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "runtime/platform/Letterbox.h"
#include "runtime/platform/webframe/WebFrame.h"

using namespace tt;

namespace {

struct Packed {
    std::vector<std::pair<int, std::string>> announced;
    std::vector<std::string> lookedUp;
    std::vector<float> lookedUpWidths;
    WebFrame frame{[this](int id, const std::string& s) { announced.emplace_back(id, s); },
                   [this](const DrawItem& item) {
                       lookedUp.push_back(item.image);
                       lookedUpWidths.push_back(item.axisU.x);
                       return item.image == "missing" ? std::string() : "art/" + item.image + ".png";
                   }};
    float at(int item, WebFrame::Field f) const { return frame.rows()[item * WebFrame::kFloatsPerItem + f]; }
};

DrawItem image(const std::string& id) {
    DrawItem i;
    i.image = id;
    i.origin = {10, 20};
    i.axisU = {100, 0};
    i.axisV = {0, 50};
    return i;
}

DrawList viewAt(float x, float y) {
    DrawList list;
    list.viewX = x;
    list.viewY = y;
    list.viewW = 1280;
    list.viewH = 723;
    return list;
}

}  // namespace

// The drawer in the page knows a string only after it was announced, and each is announced once.
TEST(WebFrame, StringsAreAnnouncedOnceBeforeTheRowsThatNameThem) {
    Packed p;
    DrawList list = viewAt(0, 0);
    DrawItem text;
    text.kind = DrawItem::Kind::Text;
    text.text = "Hello";
    list.items = {image("kitchen/fridge"), text, image("kitchen/fridge"), image(kSoftDotImage), image("missing")};
    p.frame.pack(list, {1280, 723});
    p.frame.pack(list, {1280, 723});

    const std::vector<std::pair<int, std::string>> expected{
        {0, "art/kitchen/fridge.png"}, {1, "Hello"}, {2, kSoftDotImage}, {3, ""}};
    EXPECT_EQ(p.announced, expected);
    // The soft dot is drawn by the page itself: it never asks for a file.
    EXPECT_EQ(std::count(p.lookedUp.begin(), p.lookedUp.end(), kSoftDotImage), 0);
    ASSERT_EQ(p.frame.itemCount(), 5);
    const std::vector<float> strings{p.at(0, WebFrame::String), p.at(1, WebFrame::String), p.at(2, WebFrame::String),
                                     p.at(3, WebFrame::String), p.at(4, WebFrame::String)};
    EXPECT_EQ(strings, (std::vector<float>{0, 1, 0, 2, 3}));
    EXPECT_EQ(p.at(1, WebFrame::Kind), float(int(DrawItem::Kind::Text)));
}

TEST(WebFrame, RowsCarryTheItemOffsetIntoTheView) {
    Packed p;
    DrawList list = viewAt(100, 0);
    list.clear = {0.5f, 0.25f, 1, 1};
    DrawItem rect = image("");
    rect.kind = DrawItem::Kind::Rect;
    rect.color = {1, 0, 0, 0.5f};
    rect.u1 = 0.5f;
    rect.align = DrawItem::Align::Right;
    rect.wrapWidth = 300;
    list.items = {rect};
    p.frame.pack(list, {1480, 723});

    EXPECT_TRUE(p.announced.empty());
    const std::vector<float> row(p.frame.rows().begin(), p.frame.rows().end());
    // The origin is 110 because the item's x of 10 is moved by viewX 100. The String slot holds 0
    // although nothing was announced, and 0 is also the first real id, so the number alone does
    // not show that a row has a string.
    const std::vector<float> expected{float(int(DrawItem::Kind::Rect)), 0, 32, 110, 20, 100, 0, 0, 50, 0, 0, 0.5f, 1,
                                      1, 0, 0, 0.5f, float(int(DrawItem::Align::Right)), 300};
    EXPECT_EQ(row, expected);
    EXPECT_EQ(p.frame.header().viewX, 100);
    EXPECT_EQ(p.frame.header().windowW, 1480);
    EXPECT_EQ(p.frame.header().clear, list.clear);
}

TEST(WebFrame, AFrameWithoutAViewIsLetterboxedIntoTheCanvas) {
    Packed p;
    DrawList list;
    list.items = {image("kitchen/fridge")};
    p.frame.pack(list, {2000, 723});
    // The expected view is computed with letterbox itself, so this checks that pack uses the same
    // rule for the header and the item offset, not what the rule gives.
    const ViewRect view = letterbox({2000, 723}, kPictureAspect);
    EXPECT_FLOAT_EQ(p.frame.header().viewX, view.x);
    EXPECT_FLOAT_EQ(p.frame.header().viewW, view.w);
    EXPECT_FLOAT_EQ(p.at(0, WebFrame::OriginX), view.x + 10);
}

// The page draws the first header.around rows over the whole canvas, then the view over them. A
// stretched edge shows the backdrop from the file the frame shows it from, not the largest.
TEST(WebFrame, TheSurroundingsComeFirstFromTheBackdropsOwnFile) {
    Packed p;
    DrawList list = viewAt(100, 0);
    list.items = {image("kitchen/room"), image("kitchen/fridge")};
    DrawItem edge = image("kitchen/room");
    edge.origin = {-100, 0};
    edge.axisU = {50000, 0};
    edge.u0 = 0.004f, edge.u1 = 0.006f;
    DrawItem rect;
    rect.kind = DrawItem::Kind::Rect;
    list.surroundings = {edge, rect};
    p.frame.pack(list, {1480, 723});
    ASSERT_EQ(p.frame.itemCount(), 4);
    EXPECT_EQ(p.frame.header().around, 2);
    EXPECT_EQ(p.at(0, WebFrame::OriginX), 0);
    EXPECT_EQ(p.at(2, WebFrame::OriginX), 110);
    EXPECT_EQ(p.at(0, WebFrame::String), p.at(2, WebFrame::String));
    EXPECT_EQ(p.lookedUp, (std::vector<std::string>{"kitchen/room", "kitchen/fridge"}));
}

// The art around a backdrop, which the frame does not show, is looked up once, in the size its
// least magnified piece asks for (a piece stretched past the art's edge would ask for the largest).
TEST(WebFrame, TheArtAroundTheBackdropIsOneFileSizedByItsLeastMagnifiedPiece) {
    Packed p;
    DrawList list = viewAt(100, 0);
    list.items = {image("kitchen/room")};
    DrawItem stretched = image("kitchen/room.around");
    stretched.axisU = {90000, 0};
    stretched.u0 = 0.004f, stretched.u1 = 0.006f;
    DrawItem beside = image("kitchen/room.around");
    beside.axisU = {2000, 0};
    list.surroundings = {stretched, beside};
    p.frame.pack(list, {1480, 723});
    ASSERT_EQ(p.frame.itemCount(), 3);
    EXPECT_EQ(p.lookedUp, (std::vector<std::string>{"kitchen/room", "kitchen/room.around"}));
    EXPECT_EQ(p.lookedUpWidths.back(), 2000);
    EXPECT_EQ(p.at(0, WebFrame::String), p.at(1, WebFrame::String));
    EXPECT_NE(p.at(0, WebFrame::String), p.at(2, WebFrame::String));
}
