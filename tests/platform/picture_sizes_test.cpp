#include <gtest/gtest.h>

#include "runtime/platform/webframe/PictureSizes.h"
#include "runtime/render/ImageLibrary.h"

using namespace tt;

namespace {

// A picture 2 units wide and 1 high, made at 30, 120 and 240 pixels a unit.
const char* kId = "sizes/backdrop";

void addBackdrop() {
    ImageInfo info;
    info.size = {2, 1};
    info.sizes = {{30, "art/30/backdrop.png"}, {120, "art/120/backdrop.png"}, {240, "art/240/backdrop.png"}};
    ImageLibrary::instance().add(kId, info);
}

DrawItem shownAt(float pixelsPerUnit) {
    DrawItem item;
    item.image = kId;
    item.axisU = {2 * pixelsPerUnit, 0};
    item.axisV = {0, pixelsPerUnit};
    return item;
}

}  // namespace

// A phone's usual view needs the middle size; a close-up a little larger keeps it (the page need not
// fetch another), a much closer one asks for the sharpest.
TEST(PictureSizes, TheSmallestSharpSizeServesUntilItIsMuchTooSmall) {
    addBackdrop();
    PictureSizes sizes;
    const std::pair<float, std::string> steps[] = {
        {20, "art/30/backdrop.png"},   {100, "art/120/backdrop.png"}, {152, "art/120/backdrop.png"},
        {170, "art/240/backdrop.png"}, {100, "art/120/backdrop.png"}, {20, "art/30/backdrop.png"}};
    for (const auto& [shown, file] : steps) EXPECT_EQ(sizes.fileFor(shownAt(shown)), file) << shown;
}

// The art around a picture is listed only for a screen that shows something beside the frame.
TEST(PictureSizes, EveryPictureIsListedInTheSizeForTheScreen) {
    addBackdrop();
    ImageInfo around;
    around.sizes = {{40, "art/40/backdrop.around.png"}, {60, "art/60/backdrop.around.png"}};
    around.beside = true;
    ImageLibrary::instance().add("sizes/backdrop.around", around);
    const auto listed = [](const std::vector<std::string>& files, const char* file) {
        return std::find(files.begin(), files.end(), file) != files.end();
    };
    const std::vector<std::string> frameShaped = PictureSizes::allAt(100, false);
    EXPECT_TRUE(listed(frameShaped, "art/120/backdrop.png"));
    EXPECT_FALSE(listed(frameShaped, "art/240/backdrop.png"));
    EXPECT_FALSE(listed(frameShaped, "art/60/backdrop.around.png"));
    const std::vector<std::string> wide = PictureSizes::allAt(39, true);
    EXPECT_TRUE(listed(wide, "art/120/backdrop.png"));
    EXPECT_TRUE(listed(wide, "art/40/backdrop.around.png"));
    EXPECT_FALSE(listed(wide, "art/60/backdrop.around.png"));
}

// A new scene keeps only what its first frame shows; within a scene a picture shown in one size
// lets its other sizes go, and pictures not shown for a while stay (a popup comes back).
TEST(PictureSizes, WhatANewSceneDoesNotShowIsLetGo) {
    addBackdrop();
    ImageInfo other;
    other.sizes = {{120, "art/120/other.png"}};
    ImageLibrary::instance().add("sizes/other", other);
    DrawItem popup;
    popup.image = "sizes/other";
    popup.axisU = {100, 0};
    popup.axisV = {0, 100};

    PictureSizes sizes;
    sizes.fileFor(shownAt(100));
    sizes.fileFor(popup);
    EXPECT_TRUE(sizes.endFrame("Room").empty());
    sizes.fileFor(shownAt(100));
    EXPECT_TRUE(sizes.endFrame("Room").empty()) << "the popup, hidden, stays";
    sizes.fileFor(shownAt(200));
    EXPECT_EQ(sizes.endFrame("Room"), (std::vector<std::string>{"art/120/backdrop.png"}));
    sizes.fileFor(shownAt(200));
    EXPECT_EQ(sizes.endFrame("Menu"), (std::vector<std::string>{"art/120/other.png"}));
    EXPECT_EQ(sizes.endFrame("Selection"), (std::vector<std::string>{"art/240/backdrop.png"}));
}
