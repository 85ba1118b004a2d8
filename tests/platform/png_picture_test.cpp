/*
 * Compares the project's PNG decoder with libpng's own reading of the same files, then feeds it
 * damaged files and checks the error text. Test pixels are generated, written to a temporary
 * folder with chosen row filters, and read back by both decoders into 32-bit words that must match
 * exactly. The damage test starts from one good file and edits its bytes at known PNG offsets.
 * Both tests go through one decoding helper, which reports failure as an empty result and a filled
 * error string.
 */
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include "runtime/platform/sdldraw/SdlFiles.h"
#include "tests/platform/PlatformTestSupport.h"

using namespace tt;
using namespace tt::testing;

namespace {

// A picture with flat patches, edges and noise, so every filter has work to do.
std::vector<unsigned char> pattern(int w, int h, int channels) {
    std::vector<unsigned char> bytes(std::size_t(w) * h * channels);
    std::uint32_t seed = 12345;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < channels; ++c) {
                // The generator steps for flat samples too, so the noise at a position doesn't
                // depend on which patches are flat. Unsigned arithmetic wraps, which makes the
                // bytes the same on every run.
                seed = seed * 1664525u + 1013904223u;
                const bool flat = (x / 8 + y / 8) % 2 == 0;
                // Patches are 8 by 8 in a checkerboard. A flat one holds 40 * c + y, so it is
                // constant along a row and rises by one per row, wrapping past 255.
                bytes[(std::size_t(y) * w + x) * channels + c] = flat ? (unsigned char)(40 * c + y) : (unsigned char)(seed >> 24);
            }
    return bytes;
}

// Writes the pixels with libpng, forcing the row filters.
void writeWithFilters(const std::string& path, int w, int h, int colorType, int bitDepth, int filters,
                      const std::vector<unsigned char>& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, f);
    png_set_IHDR(png, info, w, h, bitDepth, colorType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // The argument is a mask: with a single filter every row uses it, with several libpng chooses
    // row by row.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, filters);
    png_write_info(png, info);
    // The buffer must hold exactly h packed rows, since the row size is worked out from its
    // length. 37 pixels of 16-bit RGB give 222 bytes.
    const std::size_t rowBytes = bytes.size() / h;
    for (int y = 0; y < h; ++y) png_write_row(png, bytes.data() + y * rowBytes);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
}

// libpng's own reading of the file, as ARGB8888 words.
std::vector<std::uint32_t> reference(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    EXPECT_TRUE(png_image_begin_read_from_file(&image, path.c_str())) << image.message;
    // BGRA names the byte order in memory, which reads as an ARGB word on a little-endian machine.
    // Pictures without alpha come out opaque.
    image.format = PNG_FORMAT_BGRA;
    std::vector<std::uint32_t> out(std::size_t(image.width) * image.height);
    EXPECT_TRUE(png_image_finish_read(&image, nullptr, out.data(), int(image.width) * 4, nullptr)) << image.message;
    png_image_free(&image);
    return out;
}

// The picture decoded into rows `extra` words wider than it.
std::vector<std::uint32_t> decoded(const std::string& path, int extra, std::string& error) {
    PngPicture picture(path);
    // Opening can fail before any pixel is decoded, so the error is checked here and again after
    // decoding. Callers needn't know which stage refused the file.
    error = picture.error();
    if (!error.empty()) return {};
    const int w = picture.width(), h = picture.height(), pitchWords = w + extra;
    // The filler makes a pixel that the decoder skipped show up as a difference from libpng.
    std::vector<std::uint32_t> rows(std::size_t(pitchWords) * h, 0xDEADBEEF);
    // The pitch is passed in bytes: 37 pixels with 3 extra words give 40 words, or 160 bytes. The
    // padding words are dropped below before the comparison.
    if (!picture.decodeInto(rows.data(), pitchWords * 4)) {
        error = picture.error();
        return {};
    }
    std::vector<std::uint32_t> out;
    for (int y = 0; y < h; ++y) out.insert(out.end(), rows.begin() + y * pitchWords, rows.begin() + y * pitchWords + w);
    return out;
}

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The temporary stream closes at the end of the statement, so the bytes are on disk before anyone
// reads the file.
void writeAll(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

struct Case {
    const char* name;
    int colorType, bitDepth, filters, width, height, extraPitch;
};

// Art-build pictures (8-bit RGB and RGBA) take the fast path with every filter, packed or padded
// rows, one or many IDAT chunks; other kinds still go through libpng. All must match libpng.
TEST(PngPicture, DecodesLikeLibpng) {
    TempDir dir;
    const Case cases[] = {
        {"rgb_none", PNG_COLOR_TYPE_RGB, 8, PNG_FILTER_NONE, 37, 23, 0},
        {"rgb_sub", PNG_COLOR_TYPE_RGB, 8, PNG_FILTER_SUB, 37, 23, 0},
        {"rgb_up", PNG_COLOR_TYPE_RGB, 8, PNG_FILTER_UP, 37, 23, 0},
        {"rgb_avg", PNG_COLOR_TYPE_RGB, 8, PNG_FILTER_AVG, 37, 23, 0},
        {"rgb_paeth", PNG_COLOR_TYPE_RGB, 8, PNG_FILTER_PAETH, 37, 23, 0},
        {"rgb_all_padded", PNG_COLOR_TYPE_RGB, 8, PNG_ALL_FILTERS, 37, 23, 3},
        {"rgb_many_chunks", PNG_COLOR_TYPE_RGB, 8, PNG_ALL_FILTERS, 301, 203, 0},
        {"rgba_sub", PNG_COLOR_TYPE_RGBA, 8, PNG_FILTER_SUB, 37, 23, 0},
        {"rgba_avg", PNG_COLOR_TYPE_RGBA, 8, PNG_FILTER_AVG, 37, 23, 0},
        {"rgba_paeth", PNG_COLOR_TYPE_RGBA, 8, PNG_FILTER_PAETH, 37, 23, 0},
        {"rgba_all_padded", PNG_COLOR_TYPE_RGBA, 8, PNG_ALL_FILTERS, 301, 203, 5},
        {"one_pixel", PNG_COLOR_TYPE_RGB, 8, PNG_ALL_FILTERS, 1, 1, 0},
        {"grey_by_libpng", PNG_COLOR_TYPE_GRAY, 8, PNG_ALL_FILTERS, 37, 23, 0},
        {"rgb16_by_libpng", PNG_COLOR_TYPE_RGB, 16, PNG_ALL_FILTERS, 37, 23, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int channels = c.colorType == PNG_COLOR_TYPE_RGBA ? 4 : c.colorType == PNG_COLOR_TYPE_RGB ? 3 : 1;
        const std::string path = dir.file(std::string(c.name) + ".png");
        // 16-bit samples take two bytes each, so the pattern is made twice as wide: 37 pixels
        // become 74 columns of 3 bytes, the 222 bytes a row needs.
        writeWithFilters(path, c.width, c.height, c.colorType, c.bitDepth, c.filters,
                         pattern(c.width * c.bitDepth / 8, c.height, channels));
        std::string error;
        const std::vector<std::uint32_t> ours = decoded(path, c.extraPitch, error);
        EXPECT_EQ(error, "");
        EXPECT_EQ(ours, reference(path));
    }
}

// Damage anywhere gives an error naming what is wrong, never a crash or a half picture.
TEST(PngPicture, DamagedFilesAreRefused) {
    TempDir dir;
    const std::string good = dir.file("good.png");
    writeWithFilters(good, 64, 40, PNG_COLOR_TYPE_RGBA, 8, PNG_ALL_FILTERS, pattern(64, 40, 4));
    const std::string bytes = readAll(good);
    // Finds the chunk's type field; its data starts 4 bytes later, so the offsets 20 and 100 used
    // below both fall inside the compressed data.
    const std::size_t idat = bytes.find("IDAT");
    ASSERT_NE(idat, std::string::npos);

    std::string flipped = bytes;
    flipped[idat + 20] = char(flipped[idat + 20] ^ 0x40);

    // A taller picture than its data holds, with the header's CRC made right again.
    std::string taller = bytes;
    // The header's data starts at byte 16 with a 4-byte width, then the height, so byte 23 is the
    // height's lowest byte and 40 becomes 41.
    taller[16 + 7] = char(taller[16 + 7] + 1);
    // The CRC covers the 4-byte type and 13 data bytes, 17 in all from byte 12. It is stored at
    // byte 29, highest byte first.
    const std::uint32_t crc = crc32(0, reinterpret_cast<const Bytef*>(taller.data() + 12), 17);
    for (int i = 0; i < 4; ++i) taller[29 + i] = char(crc >> (24 - 8 * i));

    const struct {
        const char* name;
        std::string bytes;
        const char* error;
    } cases[] = {
        {"flipped", flipped, "a chunk is damaged (CRC mismatch)"},
        {"cut", bytes.substr(0, idat + 100), "a chunk runs past the end of the file"},
        {"no_end", bytes.substr(0, bytes.find("IEND") - 4), "it is cut short"},
        {"taller", taller, "its picture data is damaged or of the wrong size"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.file(std::string(c.name) + ".png");
        writeAll(path, c.bytes);
        std::string error;
        EXPECT_TRUE(decoded(path, 0, error).empty());
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
