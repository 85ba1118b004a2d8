/*
 * Carries colours to disk and back for the drawing tests. writePng turns a function of x and y
 * into a picture file, usually inside a TempDir, and Shot decodes a PNG into memory, where at()
 * gives pixels that near() compares. quad() builds the simplest items to draw.
 */
#pragma once
// Helpers for the platform tests, which may use SDL directly: they make PNG fixtures and read
// screenshots back from disk to check what was really written.
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <unistd.h>

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "runtime/render/DrawList.h"

namespace tt::testing {

// Plain ints, so that differences below zero and sums above 255 do not wrap; alpha is not kept.
struct Rgb {
    int r = 0, g = 0, b = 0;
    friend bool operator==(Rgb, Rgb) = default;
    friend std::ostream& operator<<(std::ostream& o, Rgb c) {
        return o << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
    }
};

// Close enough for filtered and blended pixels.
inline ::testing::AssertionResult near(Rgb actual, Rgb expected, int tolerance = 3) {
    // The tolerance holds for each channel by itself: 125 passes for 128, 124 does not.
    if (std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
        std::abs(actual.b - expected.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " is not " << expected;
}

// A fresh directory per test, removed afterwards.
class TempDir {
public:
    TempDir() {
        // Null when no test is running, so a TempDir has to be made inside a test or as a
        // fixture's member.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = std::filesystem::temp_directory_path() /
                ("tt_platform_" + std::string(info->test_suite_name()) + "_" + info->name() + "_" +
                 std::to_string(::getpid()));
        // A run that died may have left a directory under the same name and process id.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() { std::filesystem::remove_all(path_); }
    std::string path() const { return path_.string(); }
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    void write(const std::string& name, const std::string& text) const {
        // Lets name contain folders, as in "art/manifest.json".
        std::filesystem::create_directories((path_ / name).parent_path());
        std::ofstream(path_ / name) << text;
    }

private:
    std::filesystem::path path_;
};

inline void writePng(const std::string& path, int w, int h, const std::function<Rgb(int x, int y)>& pixel) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    // ASSERT leaves this function, not the calling test, which goes on without the file.
    ASSERT_NE(s, nullptr);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Rgb c = pixel(x, y);
            SDL_Rect r{x, y, 1, 1};
            // SDL packs the colour for the surface's format, so byte order and row padding need no
            // care here.
            SDL_FillRect(s, &r, SDL_MapRGBA(s->format, Uint8(c.r), Uint8(c.g), Uint8(c.b), 255));
        }
    ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
}

// A PNG read back from disk.
class Shot {
public:
    explicit Shot(const std::string& path) {
        SDL_Surface* loaded = IMG_Load(path.c_str());
        // One fixed layout, four bytes in the order r, g, b, a, which at() relies on.
        if (loaded) surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
    }
    ~Shot() { SDL_FreeSurface(surface_); }
    // Two copies would free the same surface.
    Shot(const Shot&) = delete;
    // Ask this first: the methods below use the surface unchecked, and it is null when the file
    // did not load.
    bool ok() const { return surface_ != nullptr; }
    int width() const { return surface_->w; }
    int height() const { return surface_->h; }
    Rgb at(int x, int y) const {
        // Rows are pitch bytes apart, which can be more than width * 4. The coordinates are not
        // checked.
        const Uint8* p = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch + x * 4;
        return {p[0], p[1], p[2]};
    }

private:
    SDL_Surface* surface_ = nullptr;
};

// An axis-aligned quad in picture pixels.
inline DrawItem quad(DrawItem::Kind kind, float x, float y, float w, float h, Color color = {}) {
    DrawItem item;
    item.kind = kind;
    item.origin = {x, y};
    item.axisU = {w, 0};
    item.axisV = {0, h};
    item.color = color;
    return item;
}

}  // namespace tt::testing
