#pragma once
#include <string>

namespace tt::text {

struct BlockSize {
    float width = 0, height = 0;  // pixels
};

// How big a text comes out when drawn: the block of its lines at a letter size of `fontPixels`,
// wrapped at `wrapWidth` pixels (0: never), in the font of its script: as wide as its widest line,
// as tall as its lines' spacing plus one letter size. The drawing backend has one.
class TextLayout {
public:
    virtual ~TextLayout() = default;
    virtual BlockSize measure(const std::string& text, float fontPixels, float wrapWidth) = 0;
};

}  // namespace tt::text
