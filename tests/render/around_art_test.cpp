#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/platform/sdldraw/SdlFiles.h"
#include "runtime/render/ImageLibrary.h"

using namespace tt;

namespace {

const std::string kAssets = std::string(TT_BINARY_DIR) + "/assets";

struct Decoded {
    int w = 0, h = 0;
    std::vector<std::uint32_t> argb;

    // The colour at a point given in fractions of the picture, as 0xRRGGBB.
    std::uint32_t at(float fx, float fy) const {
        const int x = int(fx * float(w)), y = int(fy * float(h));
        return argb[std::size_t(y) * w + x] & 0xFFFFFF;
    }
};

Decoded decode(const std::string& file) {
    PngPicture png(kAssets + "/" + file);
    Decoded d{png.width(), png.height(), {}};
    d.argb.resize(std::size_t(d.w) * d.h);
    EXPECT_TRUE(png.error().empty() && png.decodeInto(d.argb.data(), d.w * 4)) << file << ": " << png.error();
    return d;
}

bool near(std::uint32_t a, std::uint32_t b) {
    for (int shift : {0, 8, 16})
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 6) return false;
    return true;
}

}  // namespace

// The build renders the fixture room's data-around box as its own picture and lists where the room
// lies in it: the room's window glass shows at the same place in both, and the framed star drawn
// beyond the room's left edge only in the art around it.
TEST(AroundArt, TheBuildRendersTheBoxAroundAPictureWhereTheManifestSaysTheFrameLies) {
    ImageLibrary& library = ImageLibrary::instance();
    library.load(kAssets);
    const ImageInfo& room = library.find("fixtures/smoke_bg");
    ASSERT_TRUE(room.around);
    const ImageAround box = *room.around;
    EXPECT_NEAR(box.u0, -400.0f / 1780, 1e-5f);
    EXPECT_NEAR(box.v0, -0.4f, 1e-5f);
    EXPECT_NEAR(box.u1, 2180.0f / 1780, 1e-5f);
    EXPECT_NEAR(box.v1, 1.4f, 1e-5f);
    const ImageInfo& around = library.find(box.image);
    EXPECT_TRUE(around.beside);
    ASSERT_EQ(around.sizes.size(), 2u);
    EXPECT_EQ(around.sizes[0].pixelsPerUnit, 40);

    const Decoded picture = decode(room.sizeFor(80).file);
    const Decoded art = decode(around.sizes[0].file);
    EXPECT_EQ(art.w, 1032);
    EXPECT_EQ(art.h, 720);
    const auto inArt = [&](float u, float v) {
        return art.at((u - box.u0) / (box.u1 - box.u0), (v - box.v0) / (box.v1 - box.v0));
    };
    constexpr std::uint32_t kGlass = 0x9FDCF5, kStar = 0xFFD23F;
    EXPECT_TRUE(near(picture.at(1150.0f / 1780, 0.4f), kGlass));
    EXPECT_TRUE(near(inArt(1150.0f / 1780, 0.4f), kGlass)) << std::hex << inArt(1150.0f / 1780, 0.4f);
    EXPECT_TRUE(near(inArt(-230.0f / 1780, 0.32f), kStar)) << std::hex << inArt(-230.0f / 1780, 0.32f);
}
