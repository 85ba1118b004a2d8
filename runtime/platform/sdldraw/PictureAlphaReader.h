#pragma once
#include <memory>
#include <string>

#include "runtime/render/PictureAlpha.h"

namespace tt {

// The alpha of a picture's pixels from its smallest PNG (the built-in soft dot as it is drawn); null,
// with a warning, when the picture has no file or the file cannot be decoded.
std::shared_ptr<const AlphaMask> readPictureAlpha(const std::string& imageId);
// The soft dot particles are drawn with: opaque in the middle, fading to nothing at the rim.
AlphaMask softDotAlpha(int side);

}  // namespace tt
