#include "runtime/platform/sdldraw/SdlFiles.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <libdeflate.h>
#include <png.h>

#include "runtime/filesystem/FileSystem.h"

namespace tt {

struct PngPicture::Image {
    png_image png{};
    // The fast path: where the zlib stream lies in the file, and bytes per pixel (3 RGB, 4 RGBA).
    std::vector<std::pair<std::size_t, std::size_t>> idat;  // offset, length
    int channels = 0;
};

namespace {
// A picture is decoded whole into memory: one declaring more than this is refused before decoding.
constexpr std::uint64_t kMostPicturePixels = 8192ULL * 8192;

std::uint32_t big32(const unsigned char* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

// The PNGs the art build writes (8-bit RGB or RGBA, not interlaced) are read here: libdeflate
// inflates flat art many times faster than the zlib under libpng. Anything else answers false and
// goes to libpng. A chunk that runs past the file or fails its CRC is an error.
bool scanSimplePng(const std::string& bytes, PngPicture::Image& image, int& w, int& h, std::string& error) {
    const auto* d = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t size = bytes.size();
    const auto damaged = [&](const char* why) {
        error = why;
        return true;
    };
    if (size < 8 + 25 || std::memcmp(d, "\x89PNG\r\n\x1a\n", 8) != 0 || std::memcmp(d + 12, "IHDR", 4) != 0) return false;
    const unsigned char* ihdr = d + 16;
    if (big32(d + 8) != 13 || ihdr[8] != 8 || (ihdr[9] != 2 && ihdr[9] != 6) || ihdr[10] || ihdr[11] || ihdr[12]) return false;
    const std::uint32_t width = big32(ihdr), height = big32(ihdr + 4);
    if (width == 0 || height == 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF) return false;
    for (std::size_t at = 8;;) {
        if (size - at < 12) return damaged("it is cut short");
        const std::size_t length = big32(d + at);
        if (length > size - at - 12) return damaged("a chunk runs past the end of the file");
        if (libdeflate_crc32(0, d + at + 4, length + 4) != big32(d + at + 8 + length))
            return damaged("a chunk is damaged (CRC mismatch)");
        if (std::memcmp(d + at + 4, "IDAT", 4) == 0) image.idat.emplace_back(at + 8, length);
        if (std::memcmp(d + at + 4, "IEND", 4) == 0) break;
        at += 12 + length;
    }
    if (image.idat.empty()) return damaged("it has no picture data");
    image.channels = ihdr[9] == 6 ? 4 : 3;
    w = int(width);
    h = int(height);
    return true;
}

unsigned char paeth(unsigned char a, unsigned char b, unsigned char c) {
    const int p = int(a) + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// Undoes the row's filter in place, `prior` being the row above as already restored (zeros for the
// first). Each pixel's channels are worked together, the pixel to the left kept at hand: these loops
// are most of a big picture's decoding.
template <int Bpp>
bool unfilter(unsigned char type, unsigned char* __restrict row, const unsigned char* __restrict prior, std::size_t length) {
    unsigned char left[Bpp] = {}, upperLeft[Bpp] = {};
    switch (type) {
        case 0: return true;
        case 1:
            for (std::size_t i = 0; i < length; i += Bpp)
                for (int c = 0; c < Bpp; ++c) left[c] = row[i + c] = (unsigned char)(row[i + c] + left[c]);
            return true;
        case 2:
            for (std::size_t i = 0; i < length; ++i) row[i] = (unsigned char)(row[i] + prior[i]);
            return true;
        case 3:
            for (std::size_t i = 0; i < length; i += Bpp)
                for (int c = 0; c < Bpp; ++c)
                    left[c] = row[i + c] = (unsigned char)(row[i + c] + ((left[c] + prior[i + c]) >> 1));
            return true;
        case 4:
            for (std::size_t i = 0; i < length; i += Bpp)
                for (int c = 0; c < Bpp; ++c) {
                    const unsigned char above = prior[i + c];
                    left[c] = row[i + c] = (unsigned char)(row[i + c] + paeth(left[c], above, upperLeft[c]));
                    upperLeft[c] = above;
                }
            return true;
        default: return false;
    }
}

// Inflates the stream, then restores each row into the ARGB8888 words. An RGB picture whose rows
// lie packed is inflated into the far end of the pixels themselves: row y of the output never reaches
// past the start of the still filtered row y + 1, so no second copy of the picture is needed.
std::string decodeSimplePng(const std::string& bytes, const PngPicture::Image& image, int w, int h,
                            std::uint32_t* pixels, int pitch) {
    const int bpp = image.channels;
    const std::size_t rowBytes = 1 + std::size_t(w) * bpp, rawSize = rowBytes * std::size_t(h);
    std::string joined;
    const char* stream = bytes.data() + image.idat[0].first;
    std::size_t streamSize = image.idat[0].second;
    if (image.idat.size() > 1) {
        for (const auto& [offset, length] : image.idat) joined.append(bytes, offset, length);
        stream = joined.data();
        streamSize = joined.size();
    }
    const bool inPlace = bpp == 3 && pitch == 4 * w;
    std::unique_ptr<unsigned char[]> own(inPlace ? nullptr : new unsigned char[rawSize]);
    unsigned char* raw = inPlace ? reinterpret_cast<unsigned char*>(pixels) + std::size_t(pitch) * h - rawSize : own.get();
    libdeflate_decompressor* inflater = libdeflate_alloc_decompressor();
    if (!inflater) return "no memory to decode it";
    const libdeflate_result inflated = libdeflate_zlib_decompress(inflater, stream, streamSize, raw, rawSize, nullptr);
    libdeflate_free_decompressor(inflater);
    if (inflated != LIBDEFLATE_SUCCESS) return "its picture data is damaged or of the wrong size";
    std::vector<unsigned char> prior(rowBytes - 1, 0), row(rowBytes - 1);
    for (int y = 0; y < h; ++y) {
        const unsigned char* in = raw + std::size_t(y) * rowBytes;
        std::memcpy(row.data(), in + 1, row.size());
        const bool known = bpp == 4 ? unfilter<4>(in[0], row.data(), prior.data(), row.size())
                                    : unfilter<3>(in[0], row.data(), prior.data(), row.size());
        if (!known) return "a row has an unknown filter";
        auto* out = reinterpret_cast<std::uint32_t*>(reinterpret_cast<char*>(pixels) + std::ptrdiff_t(y) * pitch);
        const unsigned char* px = row.data();
        if (bpp == 4)
            for (int x = 0; x < w; ++x, px += 4)
                out[x] = std::uint32_t(px[3]) << 24 | std::uint32_t(px[0]) << 16 | std::uint32_t(px[1]) << 8 | px[2];
        else
            for (int x = 0; x < w; ++x, px += 3)
                out[x] = 0xFF000000u | std::uint32_t(px[0]) << 16 | std::uint32_t(px[1]) << 8 | px[2];
        prior.swap(row);
    }
    return {};
}
}  // namespace

PngPicture::PngPicture(const std::string& path) : image_(std::make_unique<Image>()) {
    std::optional<std::string> bytes = files::read(path, &error_);
    if (!bytes) return;
    bytes_ = std::move(*bytes);
    if (scanSimplePng(bytes_, *image_, width_, height_, error_)) {
        if (error_.empty() && std::uint64_t(width_) * height_ > kMostPicturePixels) tooBig();
        return;
    }
    png_image& image = image_->png;
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes_.data(), bytes_.size())) {
        error_ = image.message;
        return;
    }
    width_ = int(image.width);
    height_ = int(image.height);
    if (std::uint64_t(image.width) * image.height > kMostPicturePixels) {
        tooBig();
        return;
    }
    // BGRA bytes are ARGB8888 words on the little-endian machines the game runs on.
    image.format = PNG_FORMAT_BGRA;
}

void PngPicture::tooBig() {
    error_ = "it declares " + std::to_string(width_) + " x " + std::to_string(height_) +
             " pixels, more than a picture may have";
    width_ = height_ = 0;
}

PngPicture::~PngPicture() { png_image_free(&image_->png); }

bool PngPicture::decodeInto(std::uint32_t* pixels, int pitch) {
    if (!error_.empty()) return false;
    if (image_->channels) {
        error_ = decodeSimplePng(bytes_, *image_, width_, height_, pixels, pitch);
        return error_.empty();
    }
    if (png_image_finish_read(&image_->png, nullptr, pixels, pitch, nullptr)) return true;
    error_ = image_->png.message;
    return false;
}

namespace {

// Screenshots are many and big: they are compressed fast, one frame on one thread (a pool of
// writers takes several frames at once).
void putBig32(std::string& out, std::uint32_t v) {
    const char bytes[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    out.append(bytes, 4);
}

void putChunk(std::string& out, const char* type, const std::string& data) {
    putBig32(out, std::uint32_t(data.size()));
    const std::size_t start = out.size();
    out.append(type, 4);
    out += data;
    putBig32(out, libdeflate_crc32(0, out.data() + start, out.size() - start));
}

// XRGB8888 pixels turned into PNG scanlines where they lie: RGB, each row with the "sub" filter
// (each byte less the same byte of the pixel before), which flat art turns into long runs of zeros.
// A scanline is shorter than its row of pixels, and each pixel is read before its bytes or the
// next pixel's can be written over, so a frame of megabytes needs no second copy. Answers the size.
std::size_t filterInPlace(SDL_Surface* xrgb) {
    const int w = xrgb->w;
    auto* const pixels = static_cast<unsigned char*>(xrgb->pixels);
    unsigned char* out = pixels;
    for (int y = 0; y < xrgb->h; ++y) {
        const unsigned char* row = pixels + std::ptrdiff_t(y) * xrgb->pitch;
        std::uint32_t before = 0;
        for (int x = 0; x < w; ++x) {
            std::uint32_t p;
            std::memcpy(&p, row + 4 * std::ptrdiff_t(x), 4);
            if (x == 0) *out++ = 1;
            *out++ = static_cast<unsigned char>(((p >> 16) - (before >> 16)) & 0xFF);
            *out++ = static_cast<unsigned char>(((p >> 8) - (before >> 8)) & 0xFF);
            *out++ = static_cast<unsigned char>((p - before) & 0xFF);
            before = p;
        }
    }
    return std::size_t(out - pixels);
}

// One libdeflate call for the whole frame, its checksum included. Each thread keeps its compressor,
// so a pool of writers allocates none per shot.
std::optional<std::string> encodePng(SDL_Surface* xrgb) {
    // On the game's frames level 2 is faster than level 1 (and a little smaller).
    constexpr int kShotLevel = 2;
    thread_local std::unique_ptr<libdeflate_compressor, decltype(&libdeflate_free_compressor)> compressor(
        libdeflate_alloc_compressor(kShotLevel), &libdeflate_free_compressor);
    if (!compressor) return std::nullopt;
    const std::size_t rows = filterInPlace(xrgb);
    const std::size_t room = libdeflate_zlib_compress_bound(compressor.get(), rows);
    std::unique_ptr<char[]> deflated(new char[room]);
    const std::size_t size = libdeflate_zlib_compress(compressor.get(), xrgb->pixels, rows, deflated.get(), room);
    if (size == 0) return std::nullopt;
    const std::string stream(deflated.get(), size);

    std::string header;
    putBig32(header, std::uint32_t(xrgb->w));
    putBig32(header, std::uint32_t(xrgb->h));
    header += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, adaptive filters, no interlace
    std::string png("\x89PNG\r\n\x1a\n", 8);
    putChunk(png, "IHDR", header);
    putChunk(png, "IDAT", stream);
    putChunk(png, "IEND", {});
    return png;
}

}  // namespace

bool savePng(SDL_Surface* surface, const std::string& path, std::string& error) {
    SDL_Surface* xrgb = surface->format->format == SDL_PIXELFORMAT_RGB888
                            ? surface
                            : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB888, 0);
    if (!xrgb) {
        error = SDL_GetError();
        return false;
    }
    std::optional<std::string> png = encodePng(xrgb);
    if (xrgb != surface) SDL_FreeSurface(xrgb);
    if (!png) {
        error = "the picture cannot be compressed";
        return false;
    }
    return files::writeAtomically(path, *png, error, files::Sync::Cached);
}

}  // namespace tt
