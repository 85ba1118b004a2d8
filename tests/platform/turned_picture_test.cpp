#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "runtime/platform/sdldraw/TurnedPicture.h"

using namespace tt;

namespace {

// A 3 x 2 picture whose texels are told apart by their blue, opaque but for the last.
struct Picture {
    std::vector<std::uint32_t> texels{0xFF000001, 0xFF000002, 0xFF000003, 0xFF000004, 0xFF000005, 0x80FF0000};
    Pixels32 pixels() { return {texels.data(), 3 * 4, 3, 2, true}; }
};

struct Output {
    std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(8 * 8, 0x00000000);
    Pixels32 block() { return {pixels.data(), 8 * 4, 8, 8, false}; }
    std::uint32_t at(int x, int y) const { return pixels[y * 8 + x]; }
};

constexpr SDL_Rect kAll{0, 0, 8, 8};
constexpr SDL_Color kWhite{255, 255, 255, 255};

// Where each texel lands at one pixel a texel: turned a quarter, mirrored, placed at whole pixels.
TEST(TurnedPicture, WholeTurnsPutEveryTexelOnItsPixel) {
    const struct {
        const char* what;
        TurnedPlace place;
        std::vector<std::pair<int, int>> texelPixels;  // texel i (row by row) -> pixel
    } cases[] = {
        {"as it is", {{0, 0, 3, 2}, {1, 1}, {3, 0}, {0, 2}}, {{1, 1}, {2, 1}, {3, 1}, {1, 2}, {2, 2}, {3, 2}}},
        {"a quarter turn", {{0, 0, 3, 2}, {4, 1}, {0, 3}, {-2, 0}}, {{3, 1}, {3, 2}, {3, 3}, {2, 1}, {2, 2}, {2, 3}}},
        {"mirrored", {{0, 0, 3, 2}, {4, 1}, {-3, 0}, {0, 2}}, {{3, 1}, {2, 1}, {1, 1}, {3, 2}, {2, 2}, {1, 2}}},
        {"half a turn", {{0, 0, 3, 2}, {4, 3}, {-3, 0}, {0, -2}}, {{3, 2}, {2, 2}, {1, 2}, {3, 1}, {2, 1}, {1, 1}}},
    };
    for (const auto& c : cases) {
        Picture picture;
        Output out;
        blendTurned(out.block(), kAll, picture.pixels(), c.place, kWhite);
        int covered = 0;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) covered += out.at(x, y) != 0;
        EXPECT_EQ(covered, 6) << c.what;
        for (int i = 0; i < 5; ++i) {
            const auto [x, y] = c.texelPixels[i];
            EXPECT_EQ(out.at(x, y) & 0xFFFFFF, std::uint32_t(i + 1)) << c.what << ", texel " << i;
        }
        const auto [x, y] = c.texelPixels[5];
        EXPECT_EQ(out.at(x, y) & 0xFFFFFF, 0x800000u) << c.what << ": the half-transparent red over black";
    }
}

// A place that cannot be drawn leaves the output as it was.
TEST(TurnedPicture, PlacesThatCannotBeDrawnDrawNothing) {
    const struct {
        const char* what;
        TurnedPlace place;
    } cases[] = {
        {"flat", {{0, 0, 3, 2}, {1, 1}, {3, 3}, {1.5f, 1.5f}}},
        {"a millionth of a pixel", {{0, 0, 3, 2}, {1, 1}, {1e-6f, 0}, {0, 1e-6f}}},
        {"far away", {{0, 0, 3, 2}, {-1e12f, 3e11f}, {3, 0}, {0, 2}}},
        {"texels past the picture", {{2, 0, 3, 2}, {1, 1}, {3, 0}, {0, 2}}},
    };
    for (const auto& c : cases) {
        Picture picture;
        Output out;
        blendTurned(out.block(), kAll, picture.pixels(), c.place, kWhite);
        EXPECT_EQ(out.pixels, Output().pixels) << c.what;
    }
}

// The tint scales each channel and fades the texel; an output with alpha gathers it, one without
// keeps its own top byte.
TEST(TurnedPicture, TintAndAlphaBlendAsSdlBlends) {
    std::vector<std::uint32_t> texel{0xFFFF8040};
    const Pixels32 picture{texel.data(), 4, 1, 1, true};
    const TurnedPlace place{{0, 0, 1, 1}, {0, 0}, {1, 0}, {0, 1}};
    const struct {
        const char* what;
        SDL_Color tint;
        std::uint32_t under;
        bool alpha;
        std::uint32_t expected;
    } cases[] = {
        {"opaque", kWhite, 0x00102030, false, 0x00FF8040},
        {"tinted", {128, 255, 0, 255}, 0x00102030, false, 0x00808000},
        {"half faded over white", {255, 255, 255, 128}, 0x00FFFFFF, false, 0x00FFBF9F},
        {"half faded, alpha kept", {255, 255, 255, 128}, 0x00000000, true, 0x80804020},
        {"faded out", {255, 255, 255, 0}, 0x00102030, false, 0x00102030},
    };
    for (const auto& c : cases) {
        std::uint32_t pixel = c.under;
        blendTurned({&pixel, 4, 1, 1, c.alpha}, {0, 0, 1, 1}, picture, place, c.tint);
        EXPECT_EQ(pixel, c.expected) << c.what;
    }
}

// A pixel's colour comes from its place alone: drawn in strips, a turned picture is the same as
// drawn whole, and nothing lands outside the clip.
TEST(TurnedPicture, DrawnInStripsItIsDrawnWhole) {
    std::vector<std::uint32_t> texels(40 * 30);
    for (int i = 0; i < 40 * 30; ++i) texels[i] = std::uint32_t((i * 37) % 256) << 24 | std::uint32_t(i * 2654435761u) >> 8;
    const Pixels32 picture{texels.data(), 40 * 4, 40, 30, true};
    const TurnedPlace place{{3, 2, 34, 25}, {31.3f, 4.6f}, {37.1f, 23.9f}, {-18.2f, 28.3f}};
    for (const bool alpha : {false, true}) {
        std::vector<std::uint32_t> whole(80 * 64, 0x40336699), strips = whole;
        blendTurned({whole.data(), 80 * 4, 80, 64, alpha}, {0, 0, 80, 64}, picture, place, {250, 200, 255, 230});
        for (int x = 0; x < 80; x += 7)
            for (int y = 0; y < 64; y += 5)
                blendTurned({strips.data(), 80 * 4, 80, 64, alpha}, {x, y, 7, 5}, picture, place, {250, 200, 255, 230});
        EXPECT_EQ(strips, whole) << (alpha ? "with alpha" : "without");
    }
    std::vector<std::uint32_t> clipped(80 * 64, 0x00336699);
    blendTurned({clipped.data(), 80 * 4, 80, 64, false}, {20, 20, 10, 10}, picture, place, kWhite);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 80; ++x)
            if (x < 20 || x >= 30 || y < 20 || y >= 30) {
                ASSERT_EQ(clipped[y * 80 + x], 0x00336699u) << x << "," << y;
            }
}

}  // namespace
