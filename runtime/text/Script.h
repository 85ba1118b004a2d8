#pragma once
#include <string>
#include <string_view>
#include <vector>

// What the drawing needs to know about a text: the writing system of its letters, which decides
// the font that has their glyphs, the shaping rules and the direction of the line.
namespace tt::text {

enum class Script { Latin, Greek, Cyrillic, Hebrew, Arabic, Devanagari };

// The script of the first letter of a known script; Latin when there is none (digits, signs).
Script scriptOf(std::string_view utf8);
bool rightToLeft(Script script);
// The ISO 15924 code HarfBuzz shapes by ("Latn", "Arab", ...).
const char* isoCode(Script script);

// The text cut into whole characters (code points), so that typing it out never splits a letter.
std::vector<std::string> characters(std::string_view utf8);

}  // namespace tt::text
