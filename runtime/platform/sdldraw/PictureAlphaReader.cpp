/*
 * Turns a picture id into one alpha byte per pixel, row by row: the built-in dot is computed, any
 * other picture is decoded whole and cut down to its alpha.
 */
#include "runtime/platform/sdldraw/PictureAlphaReader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "runtime/core/Log.h"
#include "runtime/platform/sdldraw/SdlFiles.h"
#include "runtime/render/DrawList.h"
#include "runtime/render/ImageLibrary.h"

namespace tt {

AlphaMask softDotAlpha(int side) {
    AlphaMask mask{side, side, std::vector<std::uint8_t>(static_cast<std::size_t>(side) * side)};
    const float half = static_cast<float>(side) / 2;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            // Measured from pixel centres, so the dot is symmetric; corners lie beyond 1 and clamp
            // to transparent.
            const float d = std::hypot(static_cast<float>(x) + 0.5f - half, static_cast<float>(y) + 0.5f - half) / half;
            // Fully opaque up to a fifth of the radius, then a smooth fall: d = 0.6 gives t = 0.5,
            // half opacity.
            const float t = std::clamp((d - 0.2f) / 0.8f, 0.0f, 1.0f);
            const float alpha = 1 - t * t * (3 - 2 * t);
            mask.alpha[static_cast<std::size_t>(y) * side + x] = static_cast<std::uint8_t>(std::lround(alpha * 255));
        }
    return mask;
}

std::shared_ptr<const AlphaMask> readPictureAlpha(const std::string& imageId) {
    constexpr int kSoftDotSide = 64;
    if (imageId == kSoftDotImage) return std::make_shared<AlphaMask>(softDotAlpha(kSoftDotSide));
    ImageLibrary& library = ImageLibrary::instance();
    const ImageInfo& info = library.find(imageId);
    if (info.placeholder || info.sizes.empty() || info.sizes.front().file.empty()) return nullptr;
    const std::string& file = info.sizes.front().file;
    const std::string path = library.assetRoot().empty() ? file : library.assetRoot() + "/" + file;
    PngPicture png(path);
    std::vector<std::uint32_t> pixels;
    // Pixels are allocated only once the header has passed, so a picture refused for its size
    // costs no buffer.
    if (png.error().empty()) {
        pixels.resize(static_cast<std::size_t>(png.width()) * png.height());
        // The pitch is in bytes; packed rows let the mask be filled in one pass.
        if (png.decodeInto(pixels.data(), png.width() * 4)) {
            auto mask = std::make_shared<AlphaMask>(AlphaMask{png.width(), png.height(), {}});
            mask->alpha.reserve(pixels.size());
            for (std::uint32_t argb : pixels) mask->alpha.push_back(static_cast<std::uint8_t>(argb >> 24));
            return mask;
        }
    }
    // Reached when opening or decoding fails, as both leave their reason in error().
    Log::warning("picture \"" + imageId + "\": cannot read the alpha of " + path + " (" + png.error() + ")");
    return nullptr;
}

}  // namespace tt
