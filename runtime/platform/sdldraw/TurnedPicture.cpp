#include "runtime/platform/sdldraw/TurnedPicture.h"

#include <algorithm>
#include <cmath>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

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

std::int64_t floorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Narrows the columns [from, to) of a row to those where `at + step * x` lies in [lo, hi), exactly.
void narrow(const Line& l, std::int64_t lo, std::int64_t hi, int& from, int& to) {
    if (from >= to) return;
    if (l.step == 0) {
        if (l.at < lo || l.at >= hi) to = from;
        return;
    }
    // step > 0: x >= (lo - at) / step and x < (hi - at) / step; step < 0 the other way round.
    const std::int64_t first = l.step > 0 ? -floorDiv(l.at - lo, l.step) : floorDiv(hi - l.at, l.step) + 1;
    const std::int64_t last = l.step > 0 ? -floorDiv(l.at - hi, l.step) : floorDiv(lo - l.at, l.step) + 1;
    from = int(std::clamp<std::int64_t>(first, from, to));
    to = int(std::clamp<std::int64_t>(last, from, to));
}

// `texel` over `under` by the texel's alpha; the output's own alpha, where it has one, gathers it as
// a colour channel of 255 would.
std::uint32_t over(std::uint32_t texel, std::uint32_t under, bool keepAlpha) {
    const std::uint32_t a = texel >> 24, rest = 255 - a;
    std::uint32_t out = keepAlpha ? div255(255 * a + (under >> 24) * rest) << 24 : under & 0xFF000000;
    for (int shift = 0; shift < 24; shift += 8)
        out |= div255(((texel >> shift) & 0xFF) * a + ((under >> shift) & 0xFF) * rest) << shift;
    return out;
}

#ifdef __SSE2__
// Four pixels at once, as `over` gives them.
__m128i over4(__m128i texels, __m128i under, bool keepAlpha) {
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255), half = _mm_set1_epi16(128);
    const __m128i alphaByte = _mm_set1_epi32(int(0xFF000000));
    const __m128i a = _mm_srli_epi32(texels, 24);
    const __m128i a16 = _mm_or_si128(a, _mm_slli_epi32(a, 16));
    const __m128i opaque = _mm_or_si128(texels, alphaByte);  // its alpha channel blended as 255
    const auto blendHalf = [&](__m128i s, __m128i d, __m128i alpha) {
        const __m128i x = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(s, alpha), _mm_mullo_epi16(d, _mm_sub_epi16(full, alpha))), half);
        return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
    };
    const __m128i low = blendHalf(_mm_unpacklo_epi8(opaque, zero), _mm_unpacklo_epi8(under, zero), _mm_unpacklo_epi32(a16, a16));
    const __m128i high = blendHalf(_mm_unpackhi_epi8(opaque, zero), _mm_unpackhi_epi8(under, zero), _mm_unpackhi_epi32(a16, a16));
    const __m128i blended = _mm_packus_epi16(low, high);
    if (keepAlpha) return blended;
    return _mm_or_si128(_mm_andnot_si128(alphaByte, blended), _mm_and_si128(alphaByte, under));
}
#endif

std::uint32_t tinted(std::uint32_t texel, SDL_Color tint) {
    const std::uint32_t r = div255(((texel >> 16) & 0xFF) * tint.r), g = div255(((texel >> 8) & 0xFF) * tint.g);
    const std::uint32_t b = div255((texel & 0xFF) * tint.b), a = div255((texel >> 24) * tint.a);
    return a << 24 | r << 16 | g << 8 | b;
}

// A row's texels in turn: their coordinates stepped by whole fixed-point numbers, exactly.
template <bool Tinted>
struct Texels {
    const Pixels32& picture;
    SDL_Color tint;
    std::int64_t px, py, stepX, stepY;
    std::uint32_t next() {
        std::uint32_t texel = picture.pixels[std::ptrdiff_t(py >> kShift) * (picture.pitch / 4) + (px >> kShift)];
        px += stepX, py += stepY;
        if constexpr (Tinted) texel = tinted(texel, tint);
        return texel;
    }
};

// One row's columns [from, to), all on the texels.
template <bool Tinted>
void blendRow(std::uint32_t* row, int from, int to, Line tx, Line ty, const Pixels32& picture, SDL_Color tint,
              bool keepAlpha) {
    Texels<Tinted> texels{picture, tint, tx.at + tx.step * from, ty.at + ty.step * from, tx.step, ty.step};
    int x = from;
#ifdef __SSE2__
    for (; x + 4 <= to; x += 4) {
        const std::uint32_t t0 = texels.next(), t1 = texels.next(), t2 = texels.next(), t3 = texels.next();
        if ((t0 | t1 | t2 | t3) >> 24 == 0) continue;  // all clear
        const __m128i s = _mm_set_epi32(int(t3), int(t2), int(t1), int(t0));
        __m128i* at = reinterpret_cast<__m128i*>(row + x);
        _mm_storeu_si128(at, over4(s, _mm_loadu_si128(at), keepAlpha));
    }
#endif
    for (; x < to; ++x) {
        const std::uint32_t texel = texels.next();
        if (texel >> 24) row[x] = over(texel, row[x], keepAlpha);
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
    // More than 16,384 texels a pixel, or texels 2^28 away, is far past anything shown, and the
    // fixed-point sums would overflow: nothing is drawn.
    if (std::max({std::abs(xx), std::abs(xy), std::abs(yx), std::abs(yy)}) > 16384 ||
        std::max(std::abs(x0), std::abs(y0)) > double(1 << 28))
        return;
    const auto fixed = [](double d) { return std::int64_t(std::llround(d * kOne)); };
    const std::int64_t stepXX = fixed(xx), stepXY = fixed(xy), stepYX = fixed(yx), stepYY = fixed(yy);
    const std::int64_t startX = fixed(x0), startY = fixed(y0);
    const std::int64_t loX = std::int64_t(src.x) << kShift, hiX = std::int64_t(src.x + src.w) << kShift;
    const std::int64_t loY = std::int64_t(src.y) << kShift, hiY = std::int64_t(src.y + src.h) << kShift;

    const float xs[4] = {c.x, c.x + u.x, c.x + v.x, c.x + u.x + v.x};
    const float ys[4] = {c.y, c.y + u.y, c.y + v.y, c.y + u.y + v.y};
    const auto [minX, maxX] = std::minmax_element(xs, xs + 4);
    const auto [minY, maxY] = std::minmax_element(ys, ys + 4);
    const auto pixel = [](float p) { return int(std::clamp(std::floor(p), -1e9f, 1e9f)); };
    const int left = std::max({clip.x, 0, pixel(*minX)});
    const int right = std::min({clip.x + clip.w, out.w, pixel(*maxX) + 2});
    const int top = std::max({clip.y, 0, pixel(*minY)});
    const int bottom = std::min({clip.y + clip.h, out.h, pixel(*maxY) + 2});
    const int pixelsPerRow = out.pitch / 4;
    const bool plain = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
    for (int y = top; y < bottom; ++y) {
        const Line tx{startX + stepXY * y, stepXX}, ty{startY + stepYY * y, stepYX};
        int from = left, to = right;
        narrow(tx, loX, hiX, from, to);
        narrow(ty, loY, hiY, from, to);
        std::uint32_t* row = out.pixels + std::ptrdiff_t(y) * pixelsPerRow;
        if (plain)
            blendRow<false>(row, from, to, tx, ty, picture, tint, out.alpha);
        else
            blendRow<true>(row, from, to, tx, ty, picture, tint, out.alpha);
    }
}

}  // namespace tt
