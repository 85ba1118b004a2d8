/*
 * Finds a font file for each script, opens it at the sizes asked for, and breaks and measures text
 * with it. A request goes from script to path, from path to file bytes, and from bytes to an
 * SDL_ttf font. Each step keeps its result, failures included, so the same request does not search
 * the disk or warn twice. Paths and bytes sit in function statics shared by the whole program,
 * while opened fonts belong to their TextFonts object.
 */
#include "runtime/platform/sdldraw/TextFonts.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "runtime/core/Log.h"
#include "runtime/filesystem/FileSystem.h"

namespace tt {
namespace {

std::string findTextFont() {
    std::string comic, dejavu;
    for (const files::Path& file : files::listFolder("/usr/share/fonts").files) {
        const std::string name = file.filename().string();
        const std::string ext = file.extension().string();
        if (ext != ".ttf" && ext != ".otf") continue;
        if (name.rfind("ComicNeue-Regular", 0) == 0) return file.string();
        if (comic.empty() && name.rfind("ComicNeue", 0) == 0) comic = file.string();
        // The first DejaVuSans file is only a stopgap: DejaVuSans-Bold.ttf gives way to a later
        // DejaVuSans.ttf, which a still later DejaVuSansMono.ttf cannot displace.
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

// The rounded font has Latin letters only; the other scripts are drawn with Debian's Noto fonts.
const char* notoFontFile(text::Script script) {
    switch (script) {
        case text::Script::Greek:
        case text::Script::Cyrillic: return "NotoSans-Regular.ttf";
        case text::Script::Hebrew: return "NotoSansHebrew-Regular.ttf";
        case text::Script::Arabic: return "NotoSansArabic-Regular.ttf";
        case text::Script::Devanagari: return "NotoSansDevanagari-Regular.ttf";
        case text::Script::Latin: break;
    }
    return nullptr;
}

std::string findFontOf(text::Script script) {
    const char* noto = notoFontFile(script);
    // Latin has no entry in the table, so it takes the rounded font without a warning.
    if (!noto) return textFontPath();
    for (const files::Path& file : files::listFolder("/usr/share/fonts/truetype/noto").files)
        if (file.filename() == noto) return file.string();
    Log::warning(std::string("no font for ") + text::isoCode(script) + " text (" + noto +
                 ", install fonts-noto-core); its letters may not show");
    return textFontPath();
}

}  // namespace

const std::string& textFontPath() {
    static const std::string path = findTextFont();
    return path;
}

const std::string& fontPathOf(text::Script script) {
    // Map nodes do not move, so a returned reference stays good as other scripts are added.
    static std::map<text::Script, std::string> paths;
    auto it = paths.find(script);
    if (it == paths.end()) it = paths.emplace(script, findFontOf(script)).first;
    return it->second;
}

// Read once and kept: every size of a font is opened from these bytes.
const std::string* fontBytesOf(text::Script script) {
    // Keyed by path, not script, so Greek and Cyrillic share one copy of their common file. A
    // failed read is kept as an empty optional and not tried again.
    static std::map<std::string, std::optional<std::string>> bytes;
    const std::string& path = fontPathOf(script);
    if (path.empty()) return nullptr;
    auto it = bytes.find(path);
    if (it == bytes.end()) it = bytes.emplace(path, files::read(path)).first;
    return it->second ? &*it->second : nullptr;
}

TextFonts::TextFonts() {
    ready_ = TTF_Init() == 0;
    if (!ready_) Log::error(std::string("text cannot be drawn: ") + TTF_GetError());
}

TextFonts::~TextFonts() {
    // Fonts have to be closed while SDL_ttf is still running, hence before TTF_Quit.
    for (auto& [size, f] : fonts_) TTF_CloseFont(f);
    if (ready_) TTF_Quit();
}

// SDL_ttf shapes through HarfBuzz; it needs the script and the direction of the run given.
TTF_Font* TextFonts::font(text::Script script, int pixels) {
    auto it = fonts_.find({script, pixels});
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = nullptr;
    if (const std::string* bytes = ready_ ? fontBytesOf(script) : nullptr) {
        // SDL reads straight from these bytes without copying them, so they must outlive the font;
        // the static map in fontBytesOf holds them. The 1 hands the stream to SDL_ttf, which frees
        // it even when opening fails.
        f = TTF_OpenFontRW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1, pixels);
        if (!f) Log::warning("font " + fontPathOf(script) + " cannot be opened: " + TTF_GetError());
    }
    if (f) {
        TTF_SetFontScriptName(f, text::isoCode(script));
        TTF_SetFontDirection(f, text::rightToLeft(script) ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    }
    // A null is stored as well, so a font that fails is tried once per script and size.
    return fonts_[{script, pixels}] = f;
}

int TextFonts::width(TTF_Font* font, const std::string& text) {
    int w = 0, h = 0;
    return TTF_SizeUTF8(font, text.c_str(), &w, &h) == 0 ? w : 0;
}

// Never returns an empty list: "" gives one empty line and "a\n" gives "a" and "". measure()
// relies on this when it subtracts one from the count.
std::vector<std::string> TextFonts::lines(TTF_Font* font, const std::string& text, int wrapWidth) {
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
            // The <= lets an empty paragraph through once, so blank lines survive. After the last
            // word pos becomes size + 1, which ends the loop.
            while (pos <= paragraph.size()) {
                const size_t space = std::min(paragraph.find(' ', pos), paragraph.size());
                const std::string word = paragraph.substr(pos, space - pos);
                const std::string longer = line.empty() ? word : line + ' ' + word;
                // An empty line takes its word unmeasured, so an overlong word cannot stall the
                // loop. With room for six equal letters, "aaa bb c" becomes "aaa bb" and "c".
                if (line.empty() || width(font, longer) <= wrapWidth) {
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

text::BlockSize TextFonts::measure(const std::string& text, float fontPixels, float wrapWidth) {
    const text::Script script = text::scriptOf(text);
    // At least one pixel, since a tiny size would round to 0.
    TTF_Font* f = font(script, std::max(1, int(std::lround(fontPixels))));
    if (!f) return {};
    const std::vector<std::string> all = lines(f, text, std::max(0, int(std::lround(wrapWidth))));
    // Line skips count only between lines: three lines with a skip of 30 and fontPixels 24 are 2 *
    // 30 + 24 = 84 high.
    text::BlockSize size;
    for (const std::string& line : all) size.width = std::max(size.width, float(width(f, line)));
    // The letters' own size, not the font's full height: the room it keeps for marks above and below
    // (tall in the Arabic and Devanagari fonts) may reach past a box without hiding anything.
    size.height = float(TTF_FontLineSkip(f) * int(all.size() - 1)) + fontPixels;
    return size;
}

}  // namespace tt
