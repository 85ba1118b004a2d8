#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include <SDL.h>

namespace tt {

// Pictures and screenshots through the game's file layer, so no library opens a path itself.

// A decoded picture: ARGB8888 pixels (SDL's layout that its software blitters blend fastest), rows
// packed. Empty pixels with `error` set when the file cannot be read or decoded.
struct DecodedPicture {
    int width = 0, height = 0;
    std::unique_ptr<std::uint32_t[]> pixels;
    std::string error;
};

// Safe to call from several threads at once.
DecodedPicture decodePicture(const std::string& path);

// Writes the surface as PNG, favouring speed over size; false with `error` set when it cannot be
// encoded or written.
bool savePng(SDL_Surface* surface, const std::string& path, std::string& error);

}  // namespace tt
