#include "runtime/platform/sdldraw/TurnedPicture.h"

#include <algorithm>
#include <cmath>

namespace tt {
namespace {

// Texel coordinates as 32.32 fixed point: whole numbers add up exactly, so a pixel's texel does not
// depend on where a row's drawing starts.
constexpr double kOne = 4294967296.0;
constexpr int kShift = 32;

std::uint32_t div255(std::uint32_t x) { return (x + 128 + ((x + 128) >> 8)) >> 8; }

// A texel coordinate along the output: `at + step * x` at pixel column x.
struct Line {
    std::int64_t at = 0, step = 0;
};

// The columns [from, to) of a row where `at + step * x` may lie in [lo, hi), a column to spare on
// each side; every pixel is checked exactly after.
void narrow(const Line& l, std::int64_t lo, std::int64_t hi, int& from, int& to) {
    if (l.step == 0) {
        if (l.at < lo || l.at >= hi) to = from;
        return;
    }
    double a = (double(lo) - double(l.at)) / double(l.step), b = (double(hi) - double(l.at)) / double(l.step);
    if (a > b) std::swap(a, b);
    from = std::max(from, int(std::max(std::floor(a) - 1, double(from))));
    to = std::min(to, int(std::min(std::ceil(b) + 1, double(to))));
}

// Each of the two 8-bit channels in the low bytes of a 16-bit lane, over 255, rounded.
std::uint32_t lanesDiv255(std::uint32_t x) { return ((x + 0x00800080 + ((x >> 8) & 0x00FF00FF)) >> 8) & 0x00FF00FF; }

// `texel` (alpha `a`, already tinted) over `under`, two channels at a time.
std::uint32_t over(std::uint32_t texel, std::uint32_t a, std::uint32_t under, bool keepAlpha) {
    const std::uint32_t rest = 255 - a;
    const std::uint32_t rb = lanesDiv255((texel & 0x00FF00FF) * a + (under & 0x00FF00FF) * rest);
    const std::uint32_t g = div255(((texel >> 8) & 0xFF) * a + ((under >> 8) & 0xFF) * rest);
    const std::uint32_t top = keepAlpha ? a + div255((under >> 24) * rest) : under >> 24;
    return top << 24 | rb | g << 8;
}

std::uint32_t tinted(std::uint32_t texel, SDL_Color tint) {
    const std::uint32_t r = div255(((texel >> 16) & 0xFF) * tint.r), g = div255(((texel >> 8) & 0xFF) * tint.g);
    const std::uint32_t b = div255((texel & 0xFF) * tint.b), a = div255((texel >> 24) * tint.a);
    return a << 24 | r << 16 | g << 8 | b;
}

// One row's columns [from, to): texel coordinates stepped by whole fixed-point numbers, exactly.
template <bool Tinted>
void blendRow(std::uint32_t* row, int from, int to, Line tx, Line ty, const std::int64_t bounds[4],
              const Pixels32& picture, SDL_Color tint, bool keepAlpha) {
    const int texelsPerRow = picture.pitch / 4;
    std::int64_t px = tx.at + tx.step * from, py = ty.at + ty.step * from;
    for (int x = from; x < to; ++x, px += tx.step, py += ty.step) {
        if (px < bounds[0] || px >= bounds[1] || py < bounds[2] || py >= bounds[3]) continue;
        std::uint32_t texel = picture.pixels[std::ptrdiff_t(py >> kShift) * texelsPerRow + (px >> kShift)];
        if constexpr (Tinted) texel = tinted(texel, tint);
        const std::uint32_t a = texel >> 24;
        if (a == 255 && !keepAlpha)
            row[x] = (row[x] & 0xFF000000) | (texel & 0x00FFFFFF);
        else if (a != 0)
            row[x] = over(texel, a, row[x], keepAlpha);
    }
}

}  // namespace

void blendTurned(const Pixels32& out, const SDL_Rect& clip, const Pixels32& picture, const TurnedPlace& place,
                 SDL_Color tint) {
    const SDL_Rect& src = place.src;
    const Vec2 u = place.across, v = place.down, c = place.corner;
    const double det = double(u.x) * v.y - double(u.y) * v.x;
    if (std::abs(det) < 1e-9 || src.w <= 0 || src.h <= 0 || tint.a == 0) return;
    if (src.x < 0 || src.y < 0 || src.x + src.w > picture.w || src.y + src.h > picture.h) return;
    // The texel under a pixel's centre, per column and per row.
    const double xx = src.w * v.y / det, xy = -src.w * v.x / det;
    const double yx = -src.h * u.y / det, yy = src.h * u.x / det;
    const double x0 = src.x + xx * (0.5 - c.x) + xy * (0.5 - c.y);
    const double y0 = src.y + yx * (0.5 - c.x) + yy * (0.5 - c.y);
    const auto fixed = [](double d) { return std::int64_t(std::llround(d * kOne)); };
    const std::int64_t stepXX = fixed(xx), stepXY = fixed(xy), stepYX = fixed(yx), stepYY = fixed(yy);
    const std::int64_t startX = fixed(x0), startY = fixed(y0);
    const std::int64_t loX = std::int64_t(src.x) << kShift, hiX = std::int64_t(src.x + src.w) << kShift;
    const std::int64_t loY = std::int64_t(src.y) << kShift, hiY = std::int64_t(src.y + src.h) << kShift;

    const float xs[4] = {c.x, c.x + u.x, c.x + v.x, c.x + u.x + v.x};
    const float ys[4] = {c.y, c.y + u.y, c.y + v.y, c.y + u.y + v.y};
    const auto [minX, maxX] = std::minmax_element(xs, xs + 4);
    const auto [minY, maxY] = std::minmax_element(ys, ys + 4);
    const int left = std::max({clip.x, 0, int(std::floor(*minX))});
    const int right = std::min({clip.x + clip.w, out.w, int(std::ceil(*maxX)) + 1});
    const int top = std::max({clip.y, 0, int(std::floor(*minY))});
    const int bottom = std::min({clip.y + clip.h, out.h, int(std::ceil(*maxY)) + 1});
    const int pixelsPerRow = out.pitch / 4;
    const std::int64_t bounds[4] = {loX, hiX, loY, hiY};
    const bool plain = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
    for (int y = top; y < bottom; ++y) {
        const Line tx{startX + stepXY * y, stepXX}, ty{startY + stepYY * y, stepYX};
        int from = left, to = right;
        narrow(tx, loX, hiX, from, to);
        narrow(ty, loY, hiY, from, to);
        std::uint32_t* row = out.pixels + std::ptrdiff_t(y) * pixelsPerRow;
        if (plain)
            blendRow<false>(row, from, to, tx, ty, bounds, picture, tint, out.alpha);
        else
            blendRow<true>(row, from, to, tx, ty, bounds, picture, tint, out.alpha);
    }
}

}  // namespace tt
