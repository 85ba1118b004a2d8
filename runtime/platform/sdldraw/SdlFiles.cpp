#include "runtime/platform/sdldraw/SdlFiles.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>

#include <SDL_image.h>

#include "runtime/filesystem/FileSystem.h"

namespace tt {
namespace {

// An SDL stream that writes into a string, for encoders that only know streams.
std::string& bufferOf(SDL_RWops* rw) { return *static_cast<std::string*>(rw->hidden.unknown.data1); }
Sint64& positionOf(SDL_RWops* rw) { return *static_cast<Sint64*>(rw->hidden.unknown.data2); }

Sint64 bufferSize(SDL_RWops* rw) { return static_cast<Sint64>(bufferOf(rw).size()); }

Sint64 bufferSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? positionOf(rw) : bufferSize(rw);
    if (base + offset < 0) return SDL_SetError("seek before the start");
    return positionOf(rw) = base + offset;
}

size_t bufferWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    std::string& buffer = bufferOf(rw);
    const std::size_t bytes = size * count;
    const std::size_t at = static_cast<std::size_t>(positionOf(rw));
    if (buffer.size() < at + bytes) buffer.resize(at + bytes);
    std::memcpy(buffer.data() + at, data, bytes);
    positionOf(rw) += static_cast<Sint64>(bytes);
    return count;
}

size_t bufferRead(SDL_RWops*, void*, size_t, size_t) { return 0; }

int bufferClose(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

}  // namespace

namespace {
// A picture is decoded whole into memory: one declaring more than this is refused before decoding.
constexpr std::uint64_t kMostPicturePixels = 8192ULL * 8192;

// The width and height a PNG's header declares.
std::optional<std::pair<std::uint32_t, std::uint32_t>> pngSize(const std::string& bytes) {
    static const char kSignature[] = "\x89PNG\r\n\x1a\n";
    if (bytes.size() < 24 || bytes.compare(0, 8, kSignature, 8) != 0 || bytes.compare(12, 4, "IHDR") != 0)
        return std::nullopt;
    auto be32 = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    return std::make_pair(be32(16), be32(20));
}
}  // namespace

SDL_Surface* loadPicture(const std::string& path) {
    std::string error;
    std::optional<std::string> bytes = files::read(path, &error);
    if (!bytes) {
        SDL_SetError("%s", error.c_str());
        return nullptr;
    }
    if (std::optional<std::pair<std::uint32_t, std::uint32_t>> size = pngSize(*bytes);
        size && static_cast<std::uint64_t>(size->first) * size->second > kMostPicturePixels) {
        SDL_SetError("it declares %u x %u pixels, more than a picture may have", size->first, size->second);
        return nullptr;
    }
    return IMG_Load_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1);
}

bool savePng(SDL_Surface* surface, const std::string& path, std::string& error) {
    std::string png;
    Sint64 position = 0;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        error = SDL_GetError();
        return false;
    }
    rw->size = bufferSize;
    rw->seek = bufferSeek;
    rw->read = bufferRead;
    rw->write = bufferWrite;
    rw->close = bufferClose;
    rw->hidden.unknown.data1 = &png;
    rw->hidden.unknown.data2 = &position;
    if (IMG_SavePNG_RW(surface, rw, 1) != 0) {
        error = IMG_GetError();
        return false;
    }
    return files::writeAtomically(path, png, error);
}

}  // namespace tt
