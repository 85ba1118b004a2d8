#pragma once
#include <string>

#include <SDL.h>

namespace tt {

// Pictures and screenshots through the game's file layer, so SDL itself never opens a path.

// The picture at `path` decoded, or null (SDL's error says why).
SDL_Surface* loadPicture(const std::string& path);

// Writes the surface as PNG; false with `error` set when it cannot be encoded or written.
bool savePng(SDL_Surface* surface, const std::string& path, std::string& error);

}  // namespace tt
