#pragma once
#include <cstdint>
#include <map>
#include <string>

#include <SDL.h>
#include <SDL_ttf.h>

#include "runtime/render/DrawList.h"

namespace tt {

// Draws DrawLists into one SDL renderer, window or offscreen alike. Pictures are loaded once per id
// and kept; text textures (per string, size, wrap and alignment; tinted when drawn) are dropped
// once unused for a second.
class FrameDrawer {
public:
    explicit FrameDrawer(SDL_Renderer* renderer);
    ~FrameDrawer();
    FrameDrawer(const FrameDrawer&) = delete;
    FrameDrawer& operator=(const FrameDrawer&) = delete;

    // Clears the output black (the bars), fills the frame's view rectangle with its clear colour and
    // draws the items, offset to the view and clipped to it. A frame without a view rectangle
    // (viewW or viewH 0) is shown in the letterbox of the output at the picture aspect.
    void draw(const DrawList& frame);

private:
    struct TextTexture {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        std::int64_t lastUsed = 0;
    };

    void drawImage(const DrawItem& item, Vec2 offset);
    void drawRect(const DrawItem& item, Vec2 offset);
    void drawText(const DrawItem& item, Vec2 offset);
    SDL_Texture* imageTexture(const std::string& id);
    const TextTexture* textTexture(const DrawItem& item);
    TTF_Font* font(int pixels);
    void forgetUnusedText();

    SDL_Renderer* renderer_;
    SDL_Texture* placeholder_ = nullptr;
    std::map<std::string, SDL_Texture*> images_;
    std::map<std::string, TextTexture> texts_;
    std::map<int, TTF_Font*> fonts_;
    std::int64_t frame_ = 0;
    bool ttfReady_ = false;
};

// The rounded text font of this machine: Comic Neue, else a DejaVu font (with a warning), else "".
const std::string& textFontPath();

}  // namespace tt
