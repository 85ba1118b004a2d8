#include "runtime/platform/sdldraw/FrameDrawer.h"

#include <array>
#include <cmath>
#include <vector>

#include <SDL_image.h>

#include "runtime/core/Log.h"
#include "runtime/filesystem/FileSystem.h"
#include "runtime/platform/Letterbox.h"
#include "runtime/platform/sdldraw/SdlFiles.h"
#include "runtime/render/ImageLibrary.h"

namespace tt {
namespace {

// Text unused for this many frames loses its texture (typed dialogue makes a new string each letter).
constexpr std::int64_t kTextKeepFrames = 60;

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

float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

// A textured quad. Quads with square corners (every sprite that is moved, turned, scaled or
// mirrored) go through the rotated copy, which maps texels exactly on every renderer; SDL's software
// triangles are off by up to a texel and mistake quarter turns for plain rectangles. Only a sheared
// quad needs the triangles.
void drawTextured(SDL_Renderer* renderer, SDL_Texture* texture, const DrawItem& item, Vec2 offset) {
    const Vec2 a = item.axisU * (item.u1 - item.u0), b = item.axisV * (item.v1 - item.v0);
    const float w = a.magnitude(), h = b.magnitude();
    if (w <= 0 || h <= 0) return;
    if (std::abs(dot(a, b)) > 1e-3f * w * h) return drawTriangles(renderer, texture, item, offset);

    const SDL_Color color = sdlColor(item.color);
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    const SDL_Rect src{int(std::lround(item.u0 * tw)), int(std::lround(item.v0 * th)),
                       std::max(1, int(std::lround((item.u1 - item.u0) * tw))),
                       std::max(1, int(std::lround((item.v1 - item.v0) * th)))};
    // A mirrored quad is the picture flipped left-right, then turned.
    const bool mirrored = cross(a, b) < 0;
    const Vec2 right = mirrored ? a * -1 : a;
    const double angle = std::atan2(right.y, right.x) * kRadToDeg;
    const Vec2 centre = pointOf(item, item.u0, item.v0, offset) + a * 0.5f + b * 0.5f;
    const SDL_FRect dst{centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
    if (angle == 0 && !mirrored)
        SDL_RenderCopyF(renderer, texture, &src, &dst);  // the plain blit: the software renderer's fast path
    else
        SDL_RenderCopyExF(renderer, texture, &src, &dst, angle, nullptr, mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

int textWidth(TTF_Font* font, const std::string& text) {
    int w = 0, h = 0;
    return TTF_SizeUTF8(font, text.c_str(), &w, &h) == 0 ? w : 0;
}

// Lines break at '\n' and, with a wrap width, at the last space that keeps the line within it; a
// word wider than the width stays whole on its own line.
std::vector<std::string> breakLines(TTF_Font* font, const std::string& text, int wrapWidth) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find('\n', start);
        const std::string paragraph = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (wrapWidth <= 0) {
            lines.push_back(paragraph);
        } else {
            std::string line;
            size_t pos = 0;
            while (pos <= paragraph.size()) {
                const size_t space = std::min(paragraph.find(' ', pos), paragraph.size());
                const std::string word = paragraph.substr(pos, space - pos);
                const std::string longer = line.empty() ? word : line + ' ' + word;
                if (line.empty() || textWidth(font, longer) <= wrapWidth) {
                    line = longer;
                } else {
                    lines.push_back(line);
                    line = word;
                }
                pos = space + 1;
            }
            lines.push_back(line);
        }
        if (end == std::string::npos) return lines;
        start = end + 1;
    }
}

// Far above any text the game shows, far below what would exhaust memory.
constexpr int kMostFontPixels = 512;
constexpr long long kMostTextPixels = 4096LL * 4096;

// The lines in white on a transparent block as wide as the widest, each placed by the alignment.
SDL_Surface* renderLines(TTF_Font* font, const std::vector<std::string>& lines, DrawItem::Align align) {
    int width = 1;
    for (const std::string& line : lines) width = std::max(width, textWidth(font, line));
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

std::string findTextFont() {
    std::string comic, dejavu;
    for (const files::Path& file : files::listFolder("/usr/share/fonts").files) {
        const std::string name = file.filename().string();
        const std::string ext = file.extension().string();
        if (ext != ".ttf" && ext != ".otf") continue;
        if (name.rfind("ComicNeue-Regular", 0) == 0) return file.string();
        if (comic.empty() && name.rfind("ComicNeue", 0) == 0) comic = file.string();
        if ((dejavu.empty() || name == "DejaVuSans.ttf") && name.rfind("DejaVuSans", 0) == 0) dejavu = file.string();
    }
    if (!comic.empty()) return comic;
    if (!dejavu.empty()) {
        Log::warning("no Comic Neue font under /usr/share/fonts (install fonts-comic-neue); using " + dejavu);
        return dejavu;
    }
    Log::warning("no Comic Neue or DejaVu font under /usr/share/fonts; text is not drawn");
    return {};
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
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const float d = std::hypot(x + 0.5f - kSide / 2.0f, y + 0.5f - kSide / 2.0f) / (kSide / 2.0f);
            const float t = std::clamp((d - 0.2f) / 0.8f, 0.0f, 1.0f);
            const float alpha = 1 - t * t * (3 - 2 * t);
            static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] = SDL_MapRGBA(s->format, 255, 255, 255, channel(alpha));
        }
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s);
    SDL_FreeSurface(s);
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

// ARGB pixels: the layout SDL's software blitters blend fastest onto the frame.
SDL_Texture* loadTexture(SDL_Renderer* renderer, const std::string& path) {
    SDL_Surface* loaded = loadPicture(path);
    if (!loaded) return nullptr;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, argb);
    SDL_FreeSurface(argb);
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

}  // namespace

const std::string& textFontPath() {
    static const std::string path = findTextFont();
    return path;
}

// Read once and kept: every size of the font is opened from these bytes.
const std::string* textFontBytes() {
    static const std::optional<std::string> bytes =
        textFontPath().empty() ? std::nullopt : files::read(textFontPath());
    return bytes ? &*bytes : nullptr;
}

FrameDrawer::FrameDrawer(SDL_Renderer* renderer) : renderer_(renderer) {
    IMG_Init(IMG_INIT_PNG);
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) Log::error(std::string("text cannot be drawn: ") + TTF_GetError());
    placeholder_ = makePlaceholder(renderer_);
}

FrameDrawer::~FrameDrawer() {
    for (auto& [id, t] : images_)
        if (t && t != placeholder_) SDL_DestroyTexture(t);
    for (auto& [key, t] : texts_) SDL_DestroyTexture(t.texture);
    for (auto& [size, f] : fonts_) TTF_CloseFont(f);
    if (placeholder_) SDL_DestroyTexture(placeholder_);
    if (ttfReady_) TTF_Quit();
}

void FrameDrawer::draw(const DrawList& frame) {
    ++frame_;
    ViewRect view{frame.viewX, frame.viewY, frame.viewW, frame.viewH};
    if (view.w <= 0 || view.h <= 0) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        view = letterbox({float(w), float(h)}, kPictureAspect);
    }
    const SDL_Rect clip{int(std::lround(view.x)), int(std::lround(view.y)), int(std::lround(view.w)),
                        int(std::lround(view.h))};
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const SDL_Color clear = sdlColor(frame.clear);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
    SDL_RenderFillRect(renderer_, &clip);
    SDL_RenderSetClipRect(renderer_, &clip);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

    const Vec2 offset{view.x, view.y};
    for (const DrawItem& item : frame.items) {
        switch (item.kind) {
            case DrawItem::Kind::Image: drawImage(item, offset); break;
            case DrawItem::Kind::Rect: drawRect(item, offset); break;
            case DrawItem::Kind::Text: drawText(item, offset); break;
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    forgetUnusedText();
}

void FrameDrawer::drawImage(const DrawItem& item, Vec2 offset) {
    if (SDL_Texture* t = imageTexture(item.image)) drawTextured(renderer_, t, item, offset);
}

void FrameDrawer::drawRect(const DrawItem& item, Vec2 offset) { drawTriangles(renderer_, nullptr, item, offset); }

SDL_Texture* FrameDrawer::imageTexture(const std::string& id) {
    auto it = images_.find(id);
    if (it != images_.end()) return it->second;
    if (id == kSoftDotImage) return images_[id] = makeSoftDot(renderer_);
    ImageLibrary& library = ImageLibrary::instance();
    const ImageInfo& info = library.find(id);  // warns itself about unknown ids
    SDL_Texture* texture = nullptr;
    if (!info.placeholder && !info.file.empty()) {
        const std::string path = library.assetRoot().empty() ? info.file : library.assetRoot() + "/" + info.file;
        texture = loadTexture(renderer_, path);
        if (!texture)
            Log::warning("picture \"" + id + "\": cannot load " + path + " (" + IMG_GetError() +
                         "); showing a placeholder");
    } else if (!info.placeholder) {
        Log::warning("picture \"" + id + "\" names no file; showing a placeholder");
    }
    return images_[id] = texture ? texture : placeholder_;
}

void FrameDrawer::drawText(const DrawItem& item, Vec2 offset) {
    const TextTexture* t = textTexture(item);
    if (!t) return;
    if (!t->texture) {
        drawTextured(renderer_, placeholder_, item, offset);
        return;
    }
    // Text keeps its own pixel size; only the box's directions come from the quad.
    const float boxW = item.axisU.magnitude(), boxH = item.axisV.magnitude();
    const Vec2 eu = boxW > 0 ? item.axisU * (1 / boxW) : Vec2{1, 0};
    const Vec2 ev = boxH > 0 ? item.axisV * (1 / boxH) : Vec2{0, 1};
    float left = 0;
    if (item.align == DrawItem::Align::Center) left = (boxW - t->w) * 0.5f;
    if (item.align == DrawItem::Align::Right) left = boxW - t->w;
    const float top = (boxH - t->h) * 0.5f;
    DrawItem placed = item;
    placed.origin = item.origin + eu * left + ev * top;
    placed.axisU = eu * float(t->w);
    placed.axisV = ev * float(t->h);
    placed.u0 = placed.v0 = 0;
    placed.u1 = placed.v1 = 1;
    drawTextured(renderer_, t->texture, placed, offset);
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
    TTF_Font* f = font(pixels);
    if (!f) return nullptr;
    SDL_Surface* s = renderLines(f, breakLines(f, item.text, wrap), item.align);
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

TTF_Font* FrameDrawer::font(int pixels) {
    auto it = fonts_.find(pixels);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = nullptr;
    if (const std::string* bytes = ttfReady_ ? textFontBytes() : nullptr) {
        f = TTF_OpenFontRW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1, pixels);
        if (!f) Log::warning("font " + textFontPath() + " cannot be opened: " + TTF_GetError());
    }
    return fonts_[pixels] = f;
}

void FrameDrawer::forgetUnusedText() {
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (frame_ - it->second.lastUsed > kTextKeepFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace tt
