#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <SDL_ttf.h>

#include "runtime/text/Script.h"
#include "runtime/text/TextLayout.h"

namespace tt {

// The fonts of each script at each size, opened once, and the line breaking that drawing and
// measuring share. Lines break at '\n' and, with a wrap width, at the last space that keeps the
// line within it; a word wider than the width stays whole on its own line.
class TextFonts : public text::TextLayout {
public:
    TextFonts();
    ~TextFonts() override;
    TextFonts(const TextFonts&) = delete;
    TextFonts& operator=(const TextFonts&) = delete;

    // The font for text of that script (nullptr when none can be opened).
    TTF_Font* font(text::Script script, int pixels);
    static std::vector<std::string> lines(TTF_Font* font, const std::string& text, int wrapWidth);
    static int width(TTF_Font* font, const std::string& text);

    text::BlockSize measure(const std::string& text, float fontPixels, float wrapWidth) override;

private:
    std::map<std::pair<text::Script, int>, TTF_Font*> fonts_;
    bool ready_ = false;
};

// The rounded text font of this machine: Comic Neue, else a DejaVu font (with a warning), else "".
const std::string& textFontPath();
// The font drawing that script: the rounded font for Latin, a Noto font for the others.
const std::string& fontPathOf(text::Script script);

}  // namespace tt
