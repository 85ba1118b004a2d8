#include <cstdint>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>
#include <SDL.h>

#include "runtime/platform/headless/HeadlessPlatform.h"
#include "runtime/platform/headless/PrefaultedMemory.h"
#include "runtime/render/ImageLibrary.h"
#include "tests/platform/PlatformTestSupport.h"

using namespace tt;
using namespace tt::testing;

namespace {

void fill(void* p, std::size_t size, std::uint8_t seed) {
    auto* bytes = static_cast<std::uint8_t*>(p);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = std::uint8_t(i * 31 + i / 251 + seed);
}

bool holds(const void* p, std::size_t size, std::uint8_t seed) {
    const auto* bytes = static_cast<const std::uint8_t*>(p);
    for (std::size_t i = 0; i < size; ++i)
        if (bytes[i] != std::uint8_t(i * 31 + i / 251 + seed)) return false;
    return true;
}

// SDL's blocks keep what was written in them when they grow or shrink, on either side of the size
// from which they are mapped and faulted in, and all of them can be let go.
TEST(PrefaultedMemory, BlocksKeepTheirBytesAcrossReallocation) {
    prefaultLargeSdlAllocations();
    constexpr std::size_t kBig = kPrefaultedBytes, kSmall = 4096 * 3 + 17;
    const struct {
        const char* what;
        std::size_t from, to;
    } cases[] = {
        {"big, grown", kBig, kBig + 5 * 4096 + 3},
        {"big, shrunk but still big", kBig + 8192, kBig},
        {"big, shrunk to small", kBig + 100, kSmall},
        {"small, grown to big", kSmall, kBig + 1},
        {"small, grown a little", kSmall, kSmall * 2},
    };
    for (const auto& c : cases) {
        void* p = SDL_malloc(c.from);
        ASSERT_NE(p, nullptr) << c.what;
        fill(p, c.from, 7);
        void* q = SDL_realloc(p, c.to);
        ASSERT_NE(q, nullptr) << c.what;
        EXPECT_TRUE(holds(q, std::min(c.from, c.to), 7)) << c.what;
        fill(q, c.to, 9);  // the whole new size is writable
        EXPECT_TRUE(holds(q, c.to, 9)) << c.what;
        SDL_free(q);
    }
    SDL_free(SDL_realloc(nullptr, kBig));
    SDL_free(nullptr);
}

// A picture of more than kPrefaultedBytes decoded and drawn headless shows its own pixels.
TEST(PrefaultedMemory, ABigPictureDrawsItsPixels) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    TempDir dir;
    const auto colour = [](int x, int y) { return Rgb{x * 255 / 2199, y * 255 / 999, (x / 100 + y / 100) % 2 * 255}; };
    writePng(dir.file("art/big.png"), 2200, 1000, colour);
    dir.write("art/manifest.json", R"({"test/big": {"file": "art/big.png", "width": 22, "height": 10, "opaque": true}})");
    ImageLibrary::instance().load(dir.path());
    HeadlessPlatform platform("", {2200, 1000});
    DrawList frame;
    frame.viewW = 2200, frame.viewH = 1000;
    frame.items.push_back(quad(DrawItem::Kind::Image, 0, 0, 2200, 1000));
    frame.items.back().image = "test/big";
    platform.present(frame);
    const std::string path = dir.file("shot.png");
    ASSERT_TRUE(platform.screenshot(path));
    Shot shot(path);
    ASSERT_TRUE(shot.ok());
    for (const auto& [x, y] : {std::pair{0, 0}, {1234, 567}, {2199, 999}, {150, 950}, {2050, 30}})
        EXPECT_EQ(shot.at(x, y), colour(x, y)) << x << "," << y;
}

}  // namespace
