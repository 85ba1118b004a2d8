#include "runtime/platform/sdldraw/SdlFiles.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include <png.h>
#include <zlib.h>

#include "runtime/filesystem/FileSystem.h"

namespace tt {

struct PngPicture::Image {
    png_image png{};
};

namespace {
// A picture is decoded whole into memory: one declaring more than this is refused before decoding.
constexpr std::uint64_t kMostPicturePixels = 8192ULL * 8192;
}  // namespace

PngPicture::PngPicture(const std::string& path) : image_(std::make_unique<Image>()) {
    std::optional<std::string> bytes = files::read(path, &error_);
    if (!bytes) return;
    bytes_ = std::move(*bytes);
    png_image& image = image_->png;
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes_.data(), bytes_.size())) {
        error_ = image.message;
        return;
    }
    if (std::uint64_t(image.width) * image.height > kMostPicturePixels) {
        error_ = "it declares " + std::to_string(image.width) + " x " + std::to_string(image.height) +
                 " pixels, more than a picture may have";
        return;
    }
    // BGRA bytes are ARGB8888 words on the little-endian machines the game runs on.
    image.format = PNG_FORMAT_BGRA;
    width_ = int(image.width);
    height_ = int(image.height);
}

PngPicture::~PngPicture() { png_image_free(&image_->png); }

bool PngPicture::decodeInto(std::uint32_t* pixels, int pitch) {
    if (!error_.empty()) return false;
    if (png_image_finish_read(&image_->png, nullptr, pixels, pitch, nullptr)) return true;
    error_ = image_->png.message;
    return false;
}

namespace {

// Screenshots are many and big: they are compressed fast, in strips on a few threads that each make
// part of one zlib stream (pigz's way), so a frame costs a few milliseconds.
constexpr int kStrips = 4;

void putBig32(std::string& out, std::uint32_t v) {
    const char bytes[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    out.append(bytes, 4);
}

void putChunk(std::string& out, const char* type, const std::string& data) {
    putBig32(out, std::uint32_t(data.size()));
    const std::size_t start = out.size();
    out.append(type, 4);
    out += data;
    const auto* typed = reinterpret_cast<const Bytef*>(out.data() + start);
    putBig32(out, std::uint32_t(crc32(0, typed, uInt(out.size() - start))));
}

struct Strip {
    std::string deflated;
    uLong adler = 1;
    uLong length = 0;
    bool ok = false;
};

// Rows [from, to) of XRGB8888 pixels as PNG scanlines (RGB, "sub" filter), raw-deflated; the last
// strip ends the stream, the others end on a byte boundary so the next one can follow.
Strip deflateRows(const SDL_Surface* xrgb, int from, int to, bool last) {
    Strip strip;
    const int w = xrgb->w;
    // Not cleared first: every byte is written, and a frame is megabytes.
    const std::size_t size = std::size_t(to - from) * (1 + 3 * std::size_t(w));
    std::unique_ptr<Bytef[]> rows(new Bytef[size]);
    Bytef* out = rows.get();
    for (int y = from; y < to; ++y) {
        const auto* px = reinterpret_cast<const std::uint32_t*>(static_cast<const char*>(xrgb->pixels) + std::ptrdiff_t(y) * xrgb->pitch);
        *out++ = 1;  // "sub": each byte less the same byte of the pixel before
        std::uint32_t before = 0;
        for (int x = 0; x < w; ++x) {
            const std::uint32_t p = px[x];
            *out++ = Bytef(((p >> 16) - (before >> 16)) & 0xFF);
            *out++ = Bytef(((p >> 8) - (before >> 8)) & 0xFF);
            *out++ = Bytef((p - before) & 0xFF);
            before = p;
        }
    }
    strip.length = uLong(size);
    strip.adler = adler32(1, rows.get(), uInt(size));
    z_stream z{};
    if (deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, -15, 8, Z_RLE) != Z_OK) return strip;
    const uLong room = deflateBound(&z, uLong(size)) + 16;  // the flush marker too
    std::unique_ptr<Bytef[]> deflated(new Bytef[room]);
    z.next_in = rows.get();
    z.avail_in = uInt(size);
    z.next_out = deflated.get();
    z.avail_out = uInt(room);
    const int status = deflate(&z, last ? Z_FINISH : Z_SYNC_FLUSH);
    strip.ok = last ? status == Z_STREAM_END : status == Z_OK && z.avail_in == 0 && z.avail_out > 0;
    strip.deflated.assign(reinterpret_cast<const char*>(deflated.get()), z.total_out);
    deflateEnd(&z);
    return strip;
}

std::optional<std::string> encodePng(const SDL_Surface* xrgb) {
    const int strips = std::max(1, std::min(kStrips, xrgb->h));
    std::vector<Strip> parts(static_cast<std::size_t>(strips));
    std::vector<std::thread> workers;
    for (int i = 0; i < strips; ++i)
        workers.emplace_back([&, i] {
            parts[std::size_t(i)] = deflateRows(xrgb, xrgb->h * i / strips, xrgb->h * (i + 1) / strips, i == strips - 1);
        });
    for (std::thread& t : workers) t.join();
    std::string stream("\x78\x01", 2);  // zlib header: deflate, 32 KiB window, fastest
    uLong adler = 1;
    for (const Strip& part : parts) {
        if (!part.ok) return std::nullopt;
        stream += part.deflated;
        adler = adler32_combine(adler, part.adler, z_off_t(part.length));
    }
    putBig32(stream, std::uint32_t(adler));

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
    return files::writeAtomically(path, *png, error);
}

}  // namespace tt
