#include "runtime/platform/sdldraw/SdlFiles.h"

#include <png.h>

#include "runtime/filesystem/FileSystem.h"

namespace tt {

DecodedPicture decodePicture(const std::string& path) {
    DecodedPicture picture;
    std::optional<std::string> bytes = files::read(path, &picture.error);
    if (!bytes) return picture;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes->data(), bytes->size())) {
        picture.error = image.message;
        return picture;
    }
    // BGRA bytes are ARGB8888 words on the little-endian machines the game runs on.
    image.format = PNG_FORMAT_BGRA;
    // Not cleared first: every pixel is written, and a big picture is megabytes.
    std::unique_ptr<std::uint32_t[]> pixels(new std::uint32_t[std::size_t(image.width) * image.height]);
    if (!png_image_finish_read(&image, nullptr, pixels.get(), 0, nullptr)) {
        picture.error = image.message;
        png_image_free(&image);
        return picture;
    }
    picture.width = int(image.width);
    picture.height = int(image.height);
    picture.pixels = std::move(pixels);
    return picture;
}

bool savePng(SDL_Surface* surface, const std::string& path, std::string& error) {
    SDL_Surface* bgr = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_BGR24, 0);
    if (!bgr) {
        error = SDL_GetError();
        return false;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(bgr->w);
    image.height = png_uint_32(bgr->h);
    image.format = PNG_FORMAT_BGR;
    image.flags = PNG_IMAGE_FLAG_FAST;
    // Room for the worst case, so the picture is encoded once.
    std::string png(PNG_IMAGE_PNG_SIZE_MAX(image), '\0');
    png_alloc_size_t size = png.size();
    const bool ok = png_image_write_to_memory(&image, png.data(), &size, 0, bgr->pixels, bgr->pitch, nullptr);
    png.resize(size);
    SDL_FreeSurface(bgr);
    if (!ok) {
        error = image.message;
        return false;
    }
    return files::writeAtomically(path, png, error);
}

}  // namespace tt
