/*
 * Cuts UTF-8 text into code points and picks the writing system that drawing needs. scriptOf walks
 * the pieces from characters, decodes each and stops at the first one scriptOfLetter knows. ASCII
 * digits and spaces belong to no script and are passed over, so a leading number doesn't decide.
 * rightToLeft and isoCode turn the script into what line direction and shaping ask for.
 */
#include "runtime/text/Script.h"

#include <optional>

namespace tt::text {
namespace {

size_t sequenceLength(unsigned char lead) {
    if (lead >= 0xf0) return 4;
    if (lead >= 0xe0) return 3;
    if (lead >= 0xc0) return 2;
    return 1;
}

// Expects one non-empty piece as characters makes it; its size says how many payload bits each
// byte gives. The bytes c3 a9 become (3 << 6) | 0x29 = 0xe9.
char32_t decode(std::string_view s) {
    const auto b = [&](size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(s[i])); };
    switch (s.size()) {
        case 2: return ((b(0) & 0x1f) << 6) | (b(1) & 0x3f);
        case 3: return ((b(0) & 0x0f) << 12) | ((b(1) & 0x3f) << 6) | (b(2) & 0x3f);
        case 4: return ((b(0) & 0x07) << 18) | ((b(1) & 0x3f) << 12) | ((b(2) & 0x3f) << 6) | (b(3) & 0x3f);
        default: return b(0);
    }
}

std::optional<Script> scriptOfLetter(char32_t c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0xc0 && c <= 0x24f)) return Script::Latin;
    if (c >= 0x370 && c <= 0x3ff) return Script::Greek;
    if (c >= 0x400 && c <= 0x52f) return Script::Cyrillic;
    if (c >= 0x590 && c <= 0x5ff) return Script::Hebrew;
    if ((c >= 0x600 && c <= 0x6ff) || (c >= 0x750 && c <= 0x77f) || (c >= 0x8a0 && c <= 0x8ff) ||
        (c >= 0xfb50 && c <= 0xfdff) || (c >= 0xfe70 && c <= 0xfeff))
        return Script::Arabic;
    if (c >= 0x900 && c <= 0x97f) return Script::Devanagari;
    return std::nullopt;
}

}  // namespace

std::vector<std::string> characters(std::string_view utf8) {
    std::vector<std::string> out;
    for (size_t i = 0; i < utf8.size();) {
        size_t n = sequenceLength(static_cast<unsigned char>(utf8[i]));
        while (n > 1 && (i + n > utf8.size() ||
                         (static_cast<unsigned char>(utf8[i + n - 1]) & 0xc0) != 0x80))
            --n;  // a cut or broken sequence: its lead byte alone
        // n is at least 1 here, so the loop moves on whatever the bytes are.
        out.emplace_back(utf8.substr(i, n));
        i += n;
    }
    return out;
}

Script scriptOf(std::string_view utf8) {
    for (const std::string& c : characters(utf8))
        if (std::optional<Script> s = scriptOfLetter(decode(c))) return *s;
    return Script::Latin;
}

bool rightToLeft(Script script) { return script == Script::Arabic || script == Script::Hebrew; }

const char* isoCode(Script script) {
    switch (script) {
        case Script::Greek: return "Grek";
        case Script::Cyrillic: return "Cyrl";
        case Script::Hebrew: return "Hebr";
        case Script::Arabic: return "Arab";
        case Script::Devanagari: return "Deva";
        case Script::Latin: break;
    }
    return "Latn";
}

}  // namespace tt::text
