#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include <SDL.h>

namespace tt {

// Pictures and screenshots through the game's file layer, so no library opens a path itself.

// A PNG read from its file, its size known, its pixels decoded later (on any one thread) straight
// to where they are wanted: ARGB8888, SDL's layout that its software blitters blend fastest.
class PngPicture {
public:
    explicit PngPicture(const std::string& path);
    ~PngPicture();
    PngPicture(const PngPicture&) = delete;
    PngPicture& operator=(const PngPicture&) = delete;

    // Empty when the file could be read and its header makes sense; else why not.
    const std::string& error() const { return error_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Writes every pixel, rows `pitch` bytes apart; false (error() says why) when the data is bad.
    bool decodeInto(std::uint32_t* pixels, int pitch);

    struct Image;

private:
    void tooBig();

    std::string bytes_;
    std::unique_ptr<Image> image_;
    int width_ = 0, height_ = 0;
    std::string error_;
};

// Writes the surface as PNG, favouring speed over size; false with `error` set when it cannot be
// encoded or written. The PNG's rows are made in the surface's own pixels: it is left scrambled.
bool savePng(SDL_Surface* surface, const std::string& path, std::string& error);

}  // namespace tt
