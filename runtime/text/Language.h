#pragma once
#include <string>

#include "runtime/text/Catalogue.h"

// The player's language. English is the source: every text the player sees or hears is written in
// English in the game's files and that English text is its key in each language's catalogue
// (<assets>/locale/<code>.mo, compiled from game/locale/<code>.po). A key the catalogue lacks is
// shown in English.
namespace tt::text {

// Marks an English text in code as one to translate (the catalogue extraction looks for it) and
// gives it back unchanged: the text is translated where it is shown.
constexpr const char* textKey(const char* english) { return english; }

// The language code of a locale name: "pt_BR.UTF-8" and "pt-BR" give "pt_BR"; "C", "POSIX" and ""
// give "en".
std::string languageOf(const std::string& locale);

// Switches to the catalogue of `requested` (a locale name or code) in `localeFolder`, trying the
// code with its region and then without ("pt_BR", then "pt"). Without one it logs a warning and
// stays in English. Gives the language chosen.
std::string useLanguage(const std::string& requested, const std::string& localeFolder);
// Uses this catalogue for `code` (tests, and useLanguage).
void useCatalogue(const std::string& code, Catalogue catalogue);

const std::string& language();  // "en" until another is chosen
const std::string& translate(const std::string& key);

// The sound manifest of the language: <assetRoot>/sounds/manifest.<code>.json when the build made
// its voices, else the English one.
std::string soundManifest(const std::string& assetRoot);

}  // namespace tt::text
