#pragma once
#include <compare>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>

#include "runtime/render/DrawList.h"
#include "runtime/platform/sdldraw/TextFonts.h"
#include "runtime/platform/sdldraw/TurnedPicture.h"

namespace tt {

// Draws DrawLists into one SDL renderer, window or offscreen alike. A picture is decoded when a frame
// first shows it, in the smallest of its sizes that is sharp at the size it is shown (the pictures a
// frame lacks are decoded in parallel), and let go when the first frame of another scene does not
// show it, or when it is shown in another size. Text textures (per string, size, wrap and
// alignment; tinted when drawn) are dropped once unused for a second.
struct FrameDrawerOptions {
    // The output keeps its pixels between frames (SDL's software renderer on a window), so frames
    // may be drawn with drawChanges.
    bool keepsPixels = false;
    // The first item of a frame drawn whole is kept as pixels and copied back while frames drawn
    // whole start with it.
    bool keepsBackdrop = false;
    // The surface a software renderer draws into: turned pictures are then blended into it directly.
    std::function<SDL_Surface*()> output;
};

class FrameDrawer {
public:
    explicit FrameDrawer(SDL_Renderer* renderer, FrameDrawerOptions options = {});
    ~FrameDrawer();
    FrameDrawer(const FrameDrawer&) = delete;
    FrameDrawer& operator=(const FrameDrawer&) = delete;

    // Clears the output black, draws the frame's surroundings on it, fills the frame's view
    // rectangle with its clear colour and draws the items, offset to the view and clipped to it. A
    // frame without a view rectangle (viewW or viewH 0) is shown in the letterbox of the output at
    // the picture aspect.
    void draw(const DrawList& frame);
    // Draws `frame` where it differs from `shown`, which the output must still hold (a drawer made
    // with keepsPixels), and answers the areas drawn; nothing when it was drawn whole (another view,
    // or most of the picture changed).
    std::optional<std::vector<SDL_Rect>> drawChanges(const DrawList& shown, const DrawList& frame);

private:
    struct TextTexture {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        std::int64_t lastUsed = 0;
    };

    struct ImageKey {
        std::string id;
        int pixelsPerUnit = 0;
        friend auto operator<=>(const ImageKey&, const ImageKey&) = default;
    };
    struct ImageTexture {
        SDL_Texture* texture = nullptr;
        std::int64_t lastUsed = 0;
    };

    std::optional<std::vector<SDL_Rect>> render(const DrawList& frame, const DrawList* shown);
    void drawArea(const DrawList& frame, const std::vector<SDL_Texture*>& textures, const SDL_Rect& area, Vec2 offset,
                  const std::vector<SDL_Rect>* bounds, size_t first = 0);

    // The bottom of the picture that has not changed for a while, kept as pixels: a frame in which
    // only things over it change copies it back under them instead of drawing its items again.
    struct Base {
        SDL_Texture* texture = nullptr;
        std::vector<DrawItem> items;  // what it shows over the clear colour, in the view `whole`
        std::vector<SDL_Texture*> textures;  // of those items
        SDL_Rect whole{};
        Color clear;
    };
    size_t baseServes(const DrawList& frame, const std::vector<SDL_Texture*>& textures, const SDL_Rect& whole) const;
    void noteSteadyItems(const DrawList& shown, const DrawList& frame);
    bool makeBase(const DrawList& frame, const std::vector<SDL_Texture*>& textures, const SDL_Rect& whole, Vec2 offset,
                  size_t count);
    void drawOverBackdrop(const DrawList& frame, const std::vector<SDL_Texture*>& textures, const SDL_Rect& whole,
                          Vec2 offset);
    void dropBase();
    void clearAround(const DrawList& frame, Vec2 offset);
    SDL_Rect boundsOf(const DrawItem& item, Vec2 offset);
    std::optional<std::vector<SDL_Rect>> changedAreas(const DrawList& shown, const DrawList& frame, Vec2 offset,
                                                      const SDL_Rect& whole);
    static DrawItem placeText(const DrawItem& item, const TextTexture& text);
    std::vector<SDL_Texture*> imageTextures(const DrawList& frame);
    std::vector<SDL_Texture*> surroundingTextures(const DrawList& frame);
    std::vector<SDL_Texture*> aroundTextures_;  // of the frame's surroundings
    SDL_Rect view_{};                           // the frame's view, in output pixels
    ImageKey sizeShown(const DrawItem& item) const;
    struct ScaledKey {
        SDL_Texture* texture;
        int x, y, w, h, toW, toH;
        friend auto operator<=>(const ScaledKey&, const ScaledKey&) = default;
    };
    struct ScaledTexture {
        SDL_Texture* texture = nullptr;
        std::int64_t lastUsed = 0;
    };
    SDL_Texture* scaledCopy(SDL_Texture* texture, const SDL_Rect& src, int w, int h);
    bool turnInto(SDL_Texture* texture, const TurnedPlace& place, SDL_Color tint);
    void forgetUnusedScaled();
    void destroyTexture(SDL_Texture* texture);

    struct Loading;
    void loadImages(const std::vector<ImageKey>& keys);
    void startTexture(Loading& l);
    void finishTexture(Loading& l, bool opaque);
    void forgetUnusedImages(bool sceneChanged);
    void drawRect(const DrawItem& item, Vec2 offset);
    void drawText(const DrawItem& item, Vec2 offset);
    const TextTexture* textTexture(const DrawItem& item);
    void forgetUnusedText();

    SDL_Renderer* renderer_;
    bool keepsPixels_;
    bool keepsBackdrop_;
    std::function<SDL_Surface*()> output_;
    std::function<SDL_Texture*(SDL_Texture*, const SDL_Rect&, int, int)> prescaler_;
    std::function<bool(SDL_Texture*, const TurnedPlace&, SDL_Color)> turner_;
    std::map<ScaledKey, ScaledTexture> scaled_;
    SDL_Texture* placeholder_ = nullptr;
    std::map<ImageKey, ImageTexture> images_;
    std::set<SDL_Texture*> opaque_;  // pictures the build found opaque
    std::string scene_;
    std::map<std::string, TextTexture> texts_;
    TextFonts fonts_;
    std::int64_t frame_ = 0;
    bool software_ = false;
    Base base_;
    size_t steadyItems_ = 0;  // leading items the same as in the frame before
    int steadyFrames_ = 0;    // frames in a row with that many
};


}  // namespace tt
