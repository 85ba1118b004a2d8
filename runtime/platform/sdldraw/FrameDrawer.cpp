#include "runtime/platform/sdldraw/FrameDrawer.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

#include "runtime/core/Log.h"
#include "runtime/filesystem/FileSystem.h"
#include "runtime/platform/Letterbox.h"
#include "runtime/platform/sdldraw/PictureAlphaReader.h"
#include "runtime/platform/sdldraw/SdlFiles.h"
#include "runtime/platform/sdldraw/TurnedPicture.h"
#include "runtime/render/ImageLibrary.h"
#include "runtime/render/Surroundings.h"
#include "runtime/text/Script.h"

namespace tt {
namespace {

// Text unused for this many frames loses its texture (typed dialogue makes a new string each letter).
constexpr std::int64_t kTextKeepFrames = 60;
// Scaled copies outlive the frames that do not draw them: sparkles that shrink as they fade want
// the same few sizes again and again, and a partly drawn frame touches a picture only now and then.
constexpr std::int64_t kScaledKeepFrames = 60;

Uint8 channel(float c) { return static_cast<Uint8>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f)); }

SDL_Color sdlColor(const Color& c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }

Vec2 pointOf(const DrawItem& item, float u, float v, Vec2 offset) {
    return offset + item.origin + item.axisU * u + item.axisV * v;
}

// The item's sub-rectangle as two triangles; texture coordinates follow the unit picture space.
void drawTriangles(SDL_Renderer* renderer, SDL_Texture* texture, const DrawItem& item, Vec2 offset) {
    const SDL_Color color = sdlColor(item.color);
    const std::array<std::array<float, 2>, 4> uv{{{item.u0, item.v0}, {item.u1, item.v0},
                                                   {item.u0, item.v1}, {item.u1, item.v1}}};
    std::array<SDL_Vertex, 4> vertices;
    for (size_t i = 0; i < 4; ++i) {
        Vec2 p = pointOf(item, uv[i][0], uv[i][1], offset);
        vertices[i] = {{p.x, p.y}, color, {uv[i][0], uv[i][1]}};
    }
    static constexpr int kIndices[6] = {0, 1, 2, 1, 3, 2};
    SDL_RenderGeometry(renderer, texture, vertices.data(), 4, kIndices, 6);
}

// SDL's software renderer scales a picture that reaches past the output into a temporary copy of the
// whole of it first (a zoomed-in room would be tens of megabytes a frame), so the texels wholly
// outside are left out: what is left maps to the same pixels, and its copy is hardly larger than
// what shows.
void cropToOutput(SDL_Renderer* renderer, SDL_Rect& src, SDL_FRect& dst) {
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer, &outW, &outH);
    const auto crop = [](int& s0, int& sn, float& d0, float& dn, float out) {
        const float perTexel = dn / float(sn);
        const int before = d0 < 0 ? std::min(sn - 1, int(-d0 / perTexel)) : 0;
        s0 += before, sn -= before, d0 += float(before) * perTexel, dn -= float(before) * perTexel;
        const float past = d0 + dn - out;
        const int after = past > 0 ? std::min(sn - 1, int(past / perTexel)) : 0;
        sn -= after, dn -= float(after) * perTexel;
    };
    crop(src.x, src.w, dst.x, dst.w, float(outW));
    crop(src.y, src.h, dst.y, dst.h, float(outH));
}

// The software renderer cuts a float rectangle to whole pixels by dropping the fractions of its
// start and of its size, so a picture reaching the view's last column or row may end a pixel short
// of it (or of the whole pixels the view is rounded to) and leave the clear colour there: such a
// picture is made to reach it.
void reachViewEdges(SDL_FRect& dst, const SDL_Rect& view) {
    const auto reach = [](float start, float& size, int end) {
        if (start + size > float(end) - 1 && std::trunc(start) + std::trunc(size) < float(end))
            size = float(end) - std::trunc(start);
    };
    reach(dst.x, dst.w, view.x + view.w);
    reach(dst.y, dst.h, view.y + view.h);
}

float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Gives the part `src` of a texture scaled to w x h pixels.
using Prescaler = std::function<SDL_Texture*(SDL_Texture* texture, const SDL_Rect& src, int w, int h)>;
// Draws a turned or mirrored picture itself; false when it cannot, and SDL turns it.
using Turner = std::function<bool(SDL_Texture* texture, const TurnedPlace& place, SDL_Color tint)>;
float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

// A textured quad. Quads with square corners (every sprite that is moved, turned, scaled or
// mirrored) go through the rotated copy, which maps texels exactly on every renderer; SDL's software
// triangles are off by up to a texel and mistake quarter turns for plain rectangles. Only a sheared
// quad needs the triangles. `view`: the software renderer's view, whose far edges a plain blit
// reaching them must colour.
void drawTextured(SDL_Renderer* renderer, SDL_Texture* texture, const DrawItem& item, Vec2 offset,
                  const Prescaler* prescale = nullptr, const SDL_Rect* view = nullptr, const Turner* turn = nullptr) {
    const Vec2 a = item.axisU * (item.u1 - item.u0), b = item.axisV * (item.v1 - item.v0);
    const float w = a.magnitude(), h = b.magnitude();
    if (w <= 0 || h <= 0) return;
    if (std::abs(dot(a, b)) > 1e-3f * w * h) return drawTriangles(renderer, texture, item, offset);

    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    SDL_Rect src{int(std::lround(item.u0 * tw)), int(std::lround(item.v0 * th)),
                 std::max(1, int(std::lround((item.u1 - item.u0) * tw))),
                 std::max(1, int(std::lround((item.v1 - item.v0) * th)))};
    // A sliver at the far edge (a stretched edge of a small picture) rounds past the last texel.
    src.x = std::clamp(src.x, 0, std::max(0, tw - src.w));
    src.y = std::clamp(src.y, 0, std::max(0, th - src.h));
    // A mirrored quad is the picture flipped left-right, then turned.
    const bool mirrored = cross(a, b) < 0;
    const Vec2 right = mirrored ? a * -1 : a;
    const double angle = std::atan2(right.y, right.x) * kRadToDeg;
    const Vec2 centre = pointOf(item, item.u0, item.v0, offset) + a * 0.5f + b * 0.5f;
    SDL_FRect dst{centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
    const SDL_Color color = sdlColor(item.color);
    if (angle != 0 || mirrored) {
        if (turn && (*turn)(texture, {src, pointOf(item, item.u0, item.v0, offset), a, b}, color)) return;
        // SDL's software renderer scales a turned picture into a new surface at every blit before
        // turning it; turned from its scaled copy (SDL's size: whole pixels, cut towards zero) it
        // shows the same pixels without that step.
        const int toW = int(dst.w), toH = int(dst.h);
        if (prescale && toW > 0 && toH > 0 && (toW != src.w || toH != src.h)) {
            texture = (*prescale)(texture, src, toW, toH);
            if (!texture) return;
            src = {0, 0, toW, toH};
        }
        SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(texture, color.a);
        SDL_RenderCopyExF(renderer, texture, &src, &dst, angle, nullptr, mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
        return;
    }
    cropToOutput(renderer, src, dst);
    if (prescale) {
        const int x0 = int(std::lround(dst.x)), y0 = int(std::lround(dst.y));
        const SDL_Rect at{x0, y0, int(std::lround(dst.x + dst.w)) - x0, int(std::lround(dst.y + dst.h)) - y0};
        if (at.w <= 0 || at.h <= 0) return;
        if (at.w != src.w || at.h != src.h) {
            texture = (*prescale)(texture, src, at.w, at.h);
            if (!texture) return;
            src = {0, 0, at.w, at.h};
        }
        SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(texture, color.a);
        SDL_RenderCopy(renderer, texture, &src, &at);
        return;
    }
    if (view) reachViewEdges(dst, *view);
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    SDL_RenderCopyF(renderer, texture, &src, &dst);  // the plain blit: the software renderer's fast path
}

// A piece shown at most this many pixels a texel is grown to whole texels: a blit shows whole
// texels, and a piece cut at a fraction of one would show the art shifted against the picture beside
// it. A piece magnified more (a stretched edge, a flat dimmer) keeps its place: grown, it would
// reach far over its neighbours.
constexpr float kMostGrownPixelsPerTexel = 8;

DrawItem onWholeTexels(const DrawItem& item, SDL_Texture* texture) {
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    const auto grow = [](float& t0, float& t1, int texels, float pixels) {
        if (texels <= 0 || pixels / float(texels) > kMostGrownPixelsPerTexel) return;
        t0 = std::max(0.0f, std::floor(t0 * float(texels) + 1e-3f)) / float(texels);
        t1 = std::min(float(texels), std::ceil(t1 * float(texels) - 1e-3f)) / float(texels);
    };
    DrawItem whole = item;
    grow(whole.u0, whole.u1, tw, item.axisU.magnitude());
    grow(whole.v0, whole.v1, th, item.axisV.magnitude());
    return whole;
}

// Far above any text the game shows, far below what would exhaust memory.
constexpr int kMostFontPixels = 512;
constexpr long long kMostTextPixels = 4096LL * 4096;

// The lines in white on a transparent block as wide as the widest, each placed by the alignment.
SDL_Surface* renderLines(TTF_Font* font, const std::vector<std::string>& lines, DrawItem::Align align) {
    int width = 1;
    for (const std::string& line : lines) width = std::max(width, TextFonts::width(font, line));
    const int skip = TTF_FontLineSkip(font);
    const long long height = static_cast<long long>(skip) * static_cast<long long>(lines.size() - 1) + TTF_FontHeight(font);
    if (static_cast<long long>(width) * height > kMostTextPixels) {
        SDL_SetError("its block of %d x %lld pixels is larger than a text may be", width, height);
        return nullptr;
    }
    SDL_Surface* block = SDL_CreateRGBSurfaceWithFormat(0, width, static_cast<int>(height), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!block) return nullptr;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, lines[i].c_str(), {255, 255, 255, 255});
        if (!s) {
            SDL_FreeSurface(block);
            return nullptr;
        }
        int x = 0;
        if (align == DrawItem::Align::Center) x = (width - s->w) / 2;
        if (align == DrawItem::Align::Right) x = width - s->w;
        SDL_Rect at{x, int(i) * skip, s->w, s->h};
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(s, nullptr, block, &at);
        SDL_FreeSurface(s);
    }
    return block;
}

// A left-aligned line starts at the right in a right-to-left script, and the other way round.
DrawItem::Align shownAlign(DrawItem::Align align, text::Script script) {
    if (!text::rightToLeft(script)) return align;
    if (align == DrawItem::Align::Left) return DrawItem::Align::Right;
    if (align == DrawItem::Align::Right) return DrawItem::Align::Left;
    return align;
}

// A magenta and white checker: a missing picture stays visible where it belongs.
SDL_Texture* makePlaceholder(SDL_Renderer* renderer) {
    constexpr int kCells = 4;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kCells, kCells, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    for (int y = 0; y < kCells; ++y)
        for (int x = 0; x < kCells; ++x) {
            SDL_Rect cell{x, y, 1, 1};
            Uint32 c = (x + y) % 2 ? SDL_MapRGBA(s->format, 255, 255, 255, 255) : SDL_MapRGBA(s->format, 255, 0, 255, 255);
            SDL_FillRect(s, &cell, c);
        }
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s);
    SDL_FreeSurface(s);
    if (t) SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    return t;
}

// White, opaque in the middle and fading to nothing at the rim: particles without a picture.
SDL_Texture* makeSoftDot(SDL_Renderer* renderer) {
    constexpr int kSide = 64;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    const AlphaMask dot = softDotAlpha(kSide);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] =
                SDL_MapRGBA(s->format, 255, 255, 255, dot.alpha[std::size_t(y) * kSide + x]);
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s);
    SDL_FreeSurface(s);
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

// A size already made serves while it is at least this share of the size wanted, so a picture that
// grows and shrinks around a step is not decoded again and again.
constexpr float kSizeSlack = 0.75f;
// Big pictures take a few milliseconds each to decode; a handful of threads shares them.
constexpr unsigned kMostDecoders = 4;
// The bottom of the picture is kept as pixels once this many items have stayed the same for this
// many frames: fewer, or sooner, and keeping it costs more than it saves.
constexpr size_t kLeastBaseItems = 2;
constexpr int kSteadyFramesForBase = 10;

// Runs job(0) .. job(count - 1) on a few threads.
void inParallel(size_t count, const std::function<void(size_t)>& job) {
    if (count == 0) return;  // asking for the core count reads system files
    const size_t threads = std::min<size_t>(count, std::clamp(std::thread::hardware_concurrency(), 1u, kMostDecoders));
    std::vector<std::thread> workers;
    for (size_t t = 0; t < threads; ++t)
        workers.emplace_back([&, t] {
            for (size_t i = t; i < count; i += threads) job(i);
        });
    for (std::thread& w : workers) w.join();
}

// The areas clipped to the picture and joined where they overlap; nothing when together they cover
// most of it (drawing it whole is then as cheap).
std::optional<std::vector<SDL_Rect>> merged(std::vector<SDL_Rect> areas, const SDL_Rect& whole) {
    std::vector<SDL_Rect> out;
    for (SDL_Rect a : areas) {
        if (!SDL_IntersectRect(&a, &whole, &a)) continue;
        for (auto it = out.begin(); it != out.end();) {
            if (SDL_HasIntersection(&a, &*it)) {
                SDL_UnionRect(&a, &*it, &a);
                out.erase(it);
                it = out.begin();  // the grown area may now reach one passed before
            } else {
                ++it;
            }
        }
        out.push_back(a);
    }
    long covered = 0;
    for (const SDL_Rect& a : out) covered += long(a.w) * a.h;
    if (2 * covered > long(whole.w) * whole.h) return std::nullopt;
    return out;
}

}  // namespace

FrameDrawer::FrameDrawer(SDL_Renderer* renderer, FrameDrawerOptions options)
    : renderer_(renderer),
      keepsPixels_(options.keepsPixels),
      keepsBackdrop_(options.keepsBackdrop),
      output_(std::move(options.output)),
      prescaler_([this](SDL_Texture* t, const SDL_Rect& src, int w, int h) { return scaledCopy(t, src, w, h); }),
      turner_([this](SDL_Texture* t, const TurnedPlace& place, SDL_Color tint) { return turnInto(t, place, tint); }) {
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    placeholder_ = makePlaceholder(renderer_);
}

FrameDrawer::~FrameDrawer() {
    for (auto& [key, t] : images_)
        if (t.texture && t.texture != placeholder_) SDL_DestroyTexture(t.texture);
    for (auto& [key, t] : texts_) SDL_DestroyTexture(t.texture);
    for (auto& [key, t] : scaled_) SDL_DestroyTexture(t.texture);
    if (placeholder_) SDL_DestroyTexture(placeholder_);
    dropBase();
}

void FrameDrawer::draw(const DrawList& frame) { render(frame, nullptr); }

std::optional<std::vector<SDL_Rect>> FrameDrawer::drawChanges(const DrawList& shown, const DrawList& frame) {
    const bool sameView = shown.viewX == frame.viewX && shown.viewY == frame.viewY && shown.viewW == frame.viewW &&
                          shown.viewH == frame.viewH && shown.clear == frame.clear && shown.windowSize == frame.windowSize &&
                          shown.surroundings == frame.surroundings;
    return render(frame, sameView ? &shown : nullptr);
}

std::optional<std::vector<SDL_Rect>> FrameDrawer::render(const DrawList& frame, const DrawList* shown) {
    ++frame_;
    ViewRect view{frame.viewX, frame.viewY, frame.viewW, frame.viewH};
    if (view.w <= 0 || view.h <= 0) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        view = letterbox({float(w), float(h)}, kPictureAspect);
    }
    const SDL_Rect whole{int(std::lround(view.x)), int(std::lround(view.y)), int(std::lround(view.w)),
                         int(std::lround(view.h))};
    const Vec2 offset{view.x, view.y};
    view_ = whole;
    const std::vector<SDL_Texture*> textures = imageTextures(frame);
    aroundTextures_ = surroundingTextures(frame);
    if (frame.scene != scene_) dropBase();
    std::optional<std::vector<SDL_Rect>> areas;
    if (shown) {
        areas = changedAreas(*shown, frame, offset, whole);
        noteSteadyItems(*shown, frame);
    }
    size_t under = areas ? baseServes(frame, textures, whole) : 0;
    const bool newBase = areas && steadyItems_ > under && steadyFrames_ >= kSteadyFramesForBase &&
                         steadyItems_ >= kLeastBaseItems && makeBase(frame, textures, whole, offset, steadyItems_);
    if (newBase) {
        areas.reset();  // the base's items are drawn whole: the rest follows whole
        drawArea(frame, textures, whole, offset, nullptr, base_.items.size());
    } else if (areas) {
        // Every item's, also those in the base: that keeps their text pictures in use.
        std::vector<SDL_Rect> bounds(frame.items.size());
        for (size_t i = 0; i < frame.items.size(); ++i) bounds[i] = boundsOf(frame.items[i], offset);
        for (const SDL_Rect& area : *areas) drawArea(frame, textures, area, offset, &bounds, under);
    } else if (keepsBackdrop_ && !frame.items.empty()) {
        drawOverBackdrop(frame, textures, whole, offset);
    } else {
        clearAround(frame, offset);
        drawArea(frame, textures, whole, offset, nullptr);
    }
    forgetUnusedScaled();
    forgetUnusedImages(frame.scene != scene_);
    scene_ = frame.scene;
    forgetUnusedText();
    return areas;
}

// Partly drawn frames must colour each pixel as a whole one would, but SDL's software scaling picks
// other texels when clipped; so pictures are scaled once to their size on screen, and the copy is
// blitted texel for pixel.
SDL_Texture* FrameDrawer::scaledCopy(SDL_Texture* texture, const SDL_Rect& src, int w, int h) {
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(texture, &mode);
    const ScaledKey key{texture, src.x, src.y, src.w, src.h, w, h};
    auto it = scaled_.find(key);
    if (it == scaled_.end()) {
        SDL_Texture* copy = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!copy) return nullptr;
        SDL_ScaleMode scaling = SDL_ScaleModeNearest;
        SDL_GetTextureScaleMode(texture, &scaling);
        SDL_SetTextureScaleMode(copy, scaling);  // a turned copy is turned as smoothly as its picture
        SDL_Rect clip{};
        const bool clipped = SDL_RenderIsClipEnabled(renderer_);
        SDL_RenderGetClipRect(renderer_, &clip);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        SDL_SetRenderTarget(renderer_, copy);
        SDL_RenderCopy(renderer_, texture, &src, nullptr);
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
        SDL_SetTextureBlendMode(texture, mode);
        it = scaled_.emplace(key, ScaledTexture{copy, frame_}).first;
    }
    it->second.lastUsed = frame_;
    SDL_SetTextureBlendMode(it->second.texture, mode);
    return it->second.texture;
}

void FrameDrawer::forgetUnusedScaled() {
    for (auto it = scaled_.begin(); it != scaled_.end();) {
        if (frame_ - it->second.lastUsed <= kScaledKeepFrames) {
            ++it;
            continue;
        }
        SDL_DestroyTexture(it->second.texture);
        it = scaled_.erase(it);
    }
}

// SDL's software renderer turns a picture into a new surface of its whole at every blit, then
// blends that; a picture decoded into plain memory is blended turned straight into the output,
// only where the area drawn needs it.
bool FrameDrawer::turnInto(SDL_Texture* texture, const TurnedPlace& place, SDL_Color tint) {
    SDL_Surface* out = output_();
    Uint32 format = 0;
    int access = 0, w = 0, h = 0;
    SDL_ScaleMode scaling = SDL_ScaleModeLinear;
    if (!out || !out->pixels || SDL_GetRenderTarget(renderer_) || SDL_MUSTLOCK(out) ||
        (out->format->format != SDL_PIXELFORMAT_RGB888 && out->format->format != SDL_PIXELFORMAT_ARGB8888) ||
        SDL_QueryTexture(texture, &format, &access, &w, &h) != 0 || format != SDL_PIXELFORMAT_ARGB8888 ||
        access != SDL_TEXTUREACCESS_STREAMING || SDL_GetTextureScaleMode(texture, &scaling) != 0 ||
        scaling != SDL_ScaleModeNearest)
        return false;
    // The software renderer's lock hands out the texture's own pixels, the ones decoded into it.
    void* texels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &texels, &pitch) != 0) return false;
    SDL_RenderFlush(renderer_);  // what SDL holds back lands under the picture first
    SDL_Rect clip{0, 0, out->w, out->h};
    if (SDL_RenderIsClipEnabled(renderer_)) SDL_RenderGetClipRect(renderer_, &clip);
    const Pixels32 to{static_cast<std::uint32_t*>(out->pixels), out->pitch, out->w, out->h,
                      out->format->format == SDL_PIXELFORMAT_ARGB8888};
    blendTurned(to, clip, {static_cast<std::uint32_t*>(texels), pitch, w, h, true}, place, tint);
    SDL_UnlockTexture(texture);
    return true;
}

// A texture let go takes its scaled copies along, and the kept bottom when it shows it: a new texture
// may come at the same address.
void FrameDrawer::destroyTexture(SDL_Texture* texture) {
    if (std::find(base_.textures.begin(), base_.textures.end(), texture) != base_.textures.end()) dropBase();
    for (auto it = scaled_.lower_bound(ScaledKey{texture, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN});
         it != scaled_.end() && it->first.texture == texture; it = scaled_.erase(it))
        SDL_DestroyTexture(it->second.texture);
    SDL_DestroyTexture(texture);
}

// The clear colour over the area (the base from item `first` on), then every item from there that
// reaches into it by its `bounds` (all of them when there are none), clipped to it.
void FrameDrawer::drawArea(const DrawList& frame, const std::vector<SDL_Texture*>& textures, const SDL_Rect& area,
                           Vec2 offset, const std::vector<SDL_Rect>* bounds, size_t first) {
    SDL_RenderSetClipRect(renderer_, &area);
    if (first > 0) {
        const SDL_Rect from{area.x - base_.whole.x, area.y - base_.whole.y, area.w, area.h};
        SDL_RenderCopy(renderer_, base_.texture, &from, &area);
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        const SDL_Color clear = sdlColor(frame.clear);
        SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
        SDL_RenderFillRect(renderer_, &area);
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    for (size_t i = first; i < frame.items.size(); ++i) {
        const DrawItem& item = frame.items[i];
        if (bounds && !SDL_HasIntersection(&area, &(*bounds)[i])) continue;
        switch (item.kind) {
            case DrawItem::Kind::Image:
                if (!textures[i]) break;
                // An opaque picture shown whole is copied, not blended: the same pixels, sooner.
                SDL_SetTextureBlendMode(textures[i], item.color.a >= 1 && opaque_.count(textures[i])
                                                         ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                drawTextured(renderer_, textures[i], item, offset, keepsPixels_ ? &prescaler_ : nullptr,
                             software_ ? &view_ : nullptr, output_ ? &turner_ : nullptr);
                break;
            case DrawItem::Kind::Rect: drawRect(item, offset); break;
            case DrawItem::Kind::Text: drawText(item, offset); break;
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

// How many of the frame's first items the base shows, from the same textures; 0 when it does not
// serve this frame.
size_t FrameDrawer::baseServes(const DrawList& frame, const std::vector<SDL_Texture*>& textures,
                               const SDL_Rect& whole) const {
    const std::vector<DrawItem>& kept = base_.items;
    const bool serves = base_.texture && SDL_RectEquals(&base_.whole, &whole) && base_.clear == frame.clear &&
                        kept.size() <= frame.items.size() &&
                        std::equal(kept.begin(), kept.end(), frame.items.begin()) &&
                        std::equal(base_.textures.begin(), base_.textures.end(), textures.begin());
    return serves ? kept.size() : 0;
}

// A frame drawn whole over the first item's pixels as the frame before left them, when it was the
// same: whole frames far apart (screenshots) mostly share the backdrop, and copying it back is much
// cheaper than scaling it again.
void FrameDrawer::drawOverBackdrop(const DrawList& frame, const std::vector<SDL_Texture*>& textures,
                                   const SDL_Rect& whole, Vec2 offset) {
    size_t under = baseServes(frame, textures, whole);
    if (under == 0 && makeBase(frame, textures, whole, offset, 1))  // draws what is around the view too
        under = base_.items.size();
    else
        clearAround(frame, offset);
    drawArea(frame, textures, whole, offset, nullptr, under);
}

void FrameDrawer::noteSteadyItems(const DrawList& shown, const DrawList& frame) {
    const auto [same, unused] = std::mismatch(frame.items.begin(), frame.items.end(), shown.items.begin(), shown.items.end());
    const size_t steady = size_t(same - frame.items.begin());
    steadyFrames_ = steady == steadyItems_ ? steadyFrames_ + 1 : 0;
    steadyItems_ = steady;
}

// Draws the steady items whole over the clear colour and keeps their pixels as the base; false,
// with nothing drawn, when there is no room for it. Should the pixels not read back, the base stays
// empty: the frame is then drawn whole from its first item.
bool FrameDrawer::makeBase(const DrawList& frame, const std::vector<SDL_Texture*>& textures, const SDL_Rect& whole,
                           Vec2 offset, size_t count) {
    if (!base_.texture || !SDL_RectEquals(&base_.whole, &whole)) {
        dropBase();
        base_.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, whole.w, whole.h);
        if (!base_.texture) return false;
        SDL_SetTextureBlendMode(base_.texture, SDL_BLENDMODE_NONE);
        base_.whole = whole;
    }
    DrawList bottom = frame;
    bottom.items.resize(count);
    clearAround(frame, offset);
    drawArea(bottom, textures, whole, offset, nullptr);
    void* pixels = nullptr;
    int pitch = 0;
    bool kept = SDL_LockTexture(base_.texture, nullptr, &pixels, &pitch) == 0;
    kept = kept && SDL_RenderReadPixels(renderer_, &whole, SDL_PIXELFORMAT_ARGB8888, pixels, pitch) == 0;
    if (pixels) SDL_UnlockTexture(base_.texture);
    if (!kept) {
        dropBase();
        return true;
    }
    base_.items = std::move(bottom.items);
    base_.textures.assign(textures.begin(), textures.begin() + std::ptrdiff_t(count));
    base_.clear = frame.clear;
    return true;
}

// The output black, and what lies around the view drawn on it; the view is drawn over that.
void FrameDrawer::clearAround(const DrawList& frame, Vec2 offset) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    for (size_t i = 0; i < frame.surroundings.size(); ++i) {
        const DrawItem& item = frame.surroundings[i];
        if (item.kind == DrawItem::Kind::Rect) drawRect(item, offset);
        if (item.kind != DrawItem::Kind::Image || !aroundTextures_[i]) continue;
        SDL_SetTextureBlendMode(aroundTextures_[i], SDL_BLENDMODE_BLEND);
        // Scaled to whole pixels: a plain blit may cut the last column, and the pieces must meet.
        drawTextured(renderer_, aroundTextures_[i], onWholeTexels(item, aroundTextures_[i]), offset, &prescaler_);
    }
}

void FrameDrawer::dropBase() {
    if (base_.texture) SDL_DestroyTexture(base_.texture);
    base_ = {};
}

// Where the item can colour pixels, with a pixel to spare for rounding and smoothing.
SDL_Rect FrameDrawer::boundsOf(const DrawItem& item, Vec2 offset) {
    DrawItem quad = item;
    if (item.kind == DrawItem::Kind::Text) {
        const TextTexture* t = textTexture(item);
        if (!t) return {0, 0, 0, 0};
        if (t->texture) quad = placeText(item, *t);  // else the placeholder fills the box
    }
    const Vec2 c[4] = {pointOf(quad, quad.u0, quad.v0, offset), pointOf(quad, quad.u1, quad.v0, offset),
                       pointOf(quad, quad.u0, quad.v1, offset), pointOf(quad, quad.u1, quad.v1, offset)};
    const auto [minX, maxX] = std::minmax({c[0].x, c[1].x, c[2].x, c[3].x});
    const auto [minY, maxY] = std::minmax({c[0].y, c[1].y, c[2].y, c[3].y});
    constexpr int kSpare = 2;
    const int x = int(std::floor(minX)) - kSpare, y = int(std::floor(minY)) - kSpare;
    return {x, y, int(std::ceil(maxX)) + kSpare - x, int(std::ceil(maxY)) + kSpare - y};
}

// The areas to draw again so the output, showing `shown`, shows `frame`: around every item that
// came, went or changed. Nothing when the kept items changed order or when most of the picture
// changed: then it is drawn whole.
std::optional<std::vector<SDL_Rect>> FrameDrawer::changedAreas(const DrawList& shown, const DrawList& frame,
                                                              Vec2 offset, const SDL_Rect& whole) {
    std::vector<bool> kept(shown.items.size(), false);
    std::vector<SDL_Rect> areas;
    size_t lastKept = 0;
    bool inOrder = true;
    for (const DrawItem& item : frame.items) {
        size_t i = 0;
        while (i < shown.items.size() && (kept[i] || !(shown.items[i] == item))) ++i;
        if (i == shown.items.size()) {
            areas.push_back(boundsOf(item, offset));
            continue;
        }
        inOrder = inOrder && i >= lastKept;
        lastKept = i;
        kept[i] = true;
    }
    if (!inOrder) return std::nullopt;
    for (size_t i = 0; i < shown.items.size(); ++i)
        if (!kept[i]) areas.push_back(boundsOf(shown.items[i], offset));
    return merged(std::move(areas), whole);
}

// The texture of every picture item (null for the others), the missing ones made first.
std::vector<SDL_Texture*> FrameDrawer::imageTextures(const DrawList& frame) {
    std::vector<ImageKey> keys(frame.items.size());
    std::vector<ImageKey> missing;
    for (size_t i = 0; i < frame.items.size(); ++i) {
        if (frame.items[i].kind != DrawItem::Kind::Image) continue;
        keys[i] = sizeShown(frame.items[i]);
        if (!images_.count(keys[i]) && std::find(missing.begin(), missing.end(), keys[i]) == missing.end())
            missing.push_back(keys[i]);
    }
    loadImages(missing);
    std::vector<SDL_Texture*> textures(frame.items.size(), nullptr);
    for (size_t i = 0; i < frame.items.size(); ++i) {
        if (frame.items[i].kind != DrawItem::Kind::Image) continue;
        ImageTexture& t = images_[keys[i]];
        t.lastUsed = frame_;
        textures[i] = t.texture;
    }
    return textures;
}

// The surroundings' pictures: one the frame shows in the size it shows it in (its stretched edges
// should not ask for its largest size); another, the art around a picture, in the size its least
// magnified piece asks for.
std::vector<SDL_Texture*> FrameDrawer::surroundingTextures(const DrawList& frame) {
    std::set<std::string> shown;
    for (const DrawItem& item : frame.items)
        if (item.kind == DrawItem::Kind::Image) shown.insert(item.image);
    std::map<std::string, ImageKey> own;
    std::vector<ImageKey> missing;
    for (const auto& [id, item] : sizingItems(frame.surroundings)) {
        if (shown.count(id)) continue;
        const ImageKey key = own.emplace(id, sizeShown(*item)).first->second;
        if (!images_.count(key)) missing.push_back(key);
    }
    loadImages(missing);
    std::vector<SDL_Texture*> textures;
    for (const DrawItem& item : frame.surroundings) {
        const auto mine = own.find(item.image);
        if (mine != own.end()) {
            ImageTexture& t = images_.at(mine->second);
            t.lastUsed = frame_;
            textures.push_back(t.texture);
            continue;
        }
        const auto held = images_.lower_bound({item.image, 0});
        const bool shown = item.kind == DrawItem::Kind::Image && held != images_.end() && held->first.id == item.image;
        textures.push_back(shown ? held->second.texture : nullptr);
    }
    return textures;
}

// The picture's pixels per world unit on screen pick its size; a size already made serves while it
// is not much too small.
FrameDrawer::ImageKey FrameDrawer::sizeShown(const DrawItem& item) const {
    if (item.image == kSoftDotImage) return {item.image, 0};
    const ImageInfo& info = ImageLibrary::instance().find(item.image);  // warns itself about unknown ids
    const float shown = std::max(info.size.x > 0 ? item.axisU.magnitude() / info.size.x : 0,
                                 info.size.y > 0 ? item.axisV.magnitude() / info.size.y : 0);
    ImageKey best{item.image, info.sizeFor(shown).pixelsPerUnit};
    if (images_.count(best)) return best;
    for (auto it = images_.lower_bound({item.image, 0}); it != images_.end() && it->first.id == item.image; ++it)
        if (float(it->first.pixelsPerUnit) >= kSizeSlack * shown) return it->first;
    return best;
}

// A picture being made: its file read, its texture made, its pixels on their way.
struct FrameDrawer::Loading {
    ImageKey key;
    std::string path;
    std::unique_ptr<PngPicture> png;
    SDL_Texture* texture = nullptr;
    void* pixels = nullptr;
    int pitch = 0;
    std::unique_ptr<std::uint32_t[]> buffer;  // when the texture cannot be written in place
    bool decoded = false;
};

void FrameDrawer::loadImages(const std::vector<ImageKey>& keys) {
    ImageLibrary& library = ImageLibrary::instance();
    std::vector<Loading> loading;
    for (const ImageKey& key : keys) {
        if (key.id == kSoftDotImage) {
            images_[key].texture = makeSoftDot(renderer_);
            continue;
        }
        const ImageInfo& info = library.find(key.id);
        const std::string& file = info.sizeFor(float(key.pixelsPerUnit)).file;
        if (info.placeholder || file.empty()) {
            if (!info.placeholder) Log::warning("picture \"" + key.id + "\" names no file; showing a placeholder");
            images_[key].texture = placeholder_;
            continue;
        }
        Loading l;
        l.key = key;
        l.path = library.assetRoot().empty() ? file : library.assetRoot() + "/" + file;
        l.png = std::make_unique<PngPicture>(l.path);
        if (l.png->error().empty()) startTexture(l);
        loading.push_back(std::move(l));
    }
    inParallel(loading.size(), [&](size_t i) {
        Loading& l = loading[i];
        l.decoded = l.pixels && l.png->decodeInto(static_cast<std::uint32_t*>(l.pixels), l.pitch);
    });
    for (Loading& l : loading) {
        const ImageInfo& info = library.find(l.key.id);
        finishTexture(l, info.opaque);
        // Beside a zoomed-in frame the art around it is shown several times its size: smoothed, not blocky.
        if (info.beside && l.decoded) SDL_SetTextureScaleMode(l.texture, SDL_ScaleModeLinear);
    }
}

// A software renderer's texture is plain memory the pixels can be decoded into; any other gets them
// from a buffer.
void FrameDrawer::startTexture(Loading& l) {
    const int w = l.png->width(), h = l.png->height();
    l.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                  software_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, w, h);
    if (!l.texture) return;
    if (software_ && SDL_LockTexture(l.texture, nullptr, &l.pixels, &l.pitch) == 0) return;
    l.buffer.reset(new std::uint32_t[std::size_t(w) * h]);  // not cleared: every pixel is decoded
    l.pixels = l.buffer.get();
    l.pitch = w * 4;
}

void FrameDrawer::finishTexture(Loading& l, bool opaque) {
    if (l.texture && !l.buffer) SDL_UnlockTexture(l.texture);
    if (l.texture && l.buffer && l.decoded) l.decoded = SDL_UpdateTexture(l.texture, nullptr, l.pixels, l.pitch) == 0;
    if (!l.decoded) {
        const std::string why = !l.png->error().empty() ? l.png->error() : SDL_GetError();
        Log::warning("picture \"" + l.key.id + "\": cannot load " + l.path + " (" + why + "); showing a placeholder");
        if (l.texture) SDL_DestroyTexture(l.texture);
        images_[l.key].texture = placeholder_;
        return;
    }
    SDL_SetTextureBlendMode(l.texture, SDL_BLENDMODE_BLEND);
    images_[l.key].texture = l.texture;
    if (opaque) opaque_.insert(l.texture);
}

// After the first frame of a scene only what it showed stays; at any frame a picture shown in one
// size lets its other sizes go.
void FrameDrawer::forgetUnusedImages(bool sceneChanged) {
    for (auto first = images_.begin(); first != images_.end();) {
        auto last = first;
        bool shown = false;
        for (; last != images_.end() && last->first.id == first->first.id; ++last) shown |= last->second.lastUsed == frame_;
        for (auto it = first; it != last;) {
            if (it->second.lastUsed == frame_ || !(sceneChanged || shown)) {
                ++it;
                continue;
            }
            if (it->second.texture != placeholder_) destroyTexture(it->second.texture);
            opaque_.erase(it->second.texture);
            it = images_.erase(it);
        }
        first = last;
    }
}

void FrameDrawer::drawRect(const DrawItem& item, Vec2 offset) { drawTriangles(renderer_, nullptr, item, offset); }

void FrameDrawer::drawText(const DrawItem& item, Vec2 offset) {
    const TextTexture* t = textTexture(item);
    if (!t) return;
    if (!t->texture) {
        drawTextured(renderer_, placeholder_, item, offset, nullptr);
        return;
    }
    drawTextured(renderer_, t->texture, placeText(item, *t), offset, keepsPixels_ ? &prescaler_ : nullptr);
}

// Text keeps its own pixel size; only the box's directions come from the quad.
DrawItem FrameDrawer::placeText(const DrawItem& item, const TextTexture& text) {
    const TextTexture* t = &text;
    const float boxW = item.axisU.magnitude(), boxH = item.axisV.magnitude();
    const Vec2 eu = boxW > 0 ? item.axisU * (1 / boxW) : Vec2{1, 0};
    const Vec2 ev = boxH > 0 ? item.axisV * (1 / boxH) : Vec2{0, 1};
    float left = 0;
    const DrawItem::Align align = shownAlign(item.align, text::scriptOf(item.text));
    if (align == DrawItem::Align::Center) left = (boxW - t->w) * 0.5f;
    if (align == DrawItem::Align::Right) left = boxW - t->w;
    const float top = (boxH - t->h) * 0.5f;
    DrawItem placed = item;
    placed.origin = item.origin + eu * left + ev * top;
    placed.axisU = eu * float(t->w);
    placed.axisV = ev * float(t->h);
    placed.u0 = placed.v0 = 0;
    placed.u1 = placed.v1 = 1;
    return placed;
}

// White text, tinted per vertex: one texture serves every colour and fade of the same string.
const FrameDrawer::TextTexture* FrameDrawer::textTexture(const DrawItem& item) {
    if (item.text.empty()) return nullptr;
    const int pixels = std::max(1, int(std::lround(item.fontPixels)));
    const int wrap = std::max(0, int(std::lround(item.wrapWidth)));
    const std::string key = std::to_string(pixels) + ':' + std::to_string(wrap) + ':' +
                            std::to_string(int(item.align)) + ':' + item.text;
    auto it = texts_.find(key);
    if (it != texts_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    // A text too large to draw is remembered without a texture and shows the placeholder.
    if (pixels > kMostFontPixels) {
        Log::warning("text \"" + item.text + "\" is " + std::to_string(pixels) + " pixels high, more than " +
                     std::to_string(kMostFontPixels) + "; showing a placeholder");
        return &(texts_[key] = TextTexture{nullptr, 0, 0, frame_});
    }
    const text::Script script = text::scriptOf(item.text);
    TTF_Font* f = fonts_.font(script, pixels);
    if (!f) return nullptr;
    SDL_Surface* s = renderLines(f, TextFonts::lines(f, item.text, wrap), shownAlign(item.align, script));
    if (!s) {
        Log::warning("text \"" + item.text + "\" cannot be drawn: " + TTF_GetError() + "; showing a placeholder");
        return &(texts_[key] = TextTexture{nullptr, 0, 0, frame_});
    }
    TextTexture t{SDL_CreateTextureFromSurface(renderer_, s), s->w, s->h, frame_};
    SDL_FreeSurface(s);
    if (!t.texture) return nullptr;
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    return &(texts_[key] = t);
}

void FrameDrawer::forgetUnusedText() {
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (frame_ - it->second.lastUsed > kTextKeepFrames) {
            if (it->second.texture) destroyTexture(it->second.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace tt
