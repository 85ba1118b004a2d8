/*
 * Keeps the language in force for the whole process and answers lookups from it. useLanguage()
 * reduces the request to a code, looks for its catalogue file and hands the result to
 * useCatalogue(), which replaces the shared state that translate(), language() and soundManifest()
 * read. Nothing here locks, so switching and reading must not overlap between threads.
 */
#include "runtime/text/Language.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "runtime/core/Log.h"
#include "runtime/filesystem/FileSystem.h"

namespace tt::text {
namespace {

struct Current {
    std::string code = "en";
    Catalogue catalogue;
};

Current& current() {
    static Current c;
    return c;
}

std::optional<Catalogue> readCatalogue(const std::string& path) {
    std::string error;
    std::optional<std::string> bytes = files::read(path, &error);
    // Silent, because a missing regional file is normal while candidates are tried; only a file
    // that is there but malformed is logged.
    if (!bytes) return std::nullopt;
    std::optional<Catalogue> catalogue = Catalogue::fromMo(*bytes, error);
    if (!catalogue) Log::warning(path + ": " + error);
    return catalogue;
}

}  // namespace

std::string languageOf(const std::string& locale) {
    // The encoding and modifier go first, then the case is set around the separator: "PT-br.UTF-8"
    // becomes "PT-br", "PT_br" and at last "pt_BR".
    std::string code = locale.substr(0, locale.find_first_of(".@"));
    for (char& c : code) c = c == '-' ? '_' : c;
    const size_t region = code.find('_');
    for (size_t i = 0; i < code.size(); ++i) {
        const auto u = static_cast<unsigned char>(code[i]);
        code[i] = static_cast<char>(region != std::string::npos && i > region ? std::toupper(u) : std::tolower(u));
    }
    if (code.empty() || code == "c" || code == "posix") return "en";
    return code;
}

// A code names a file: letters, digits and '_' only, so a page's ?lang= cannot reach elsewhere.
bool plainCode(const std::string& code) {
    return std::all_of(code.begin(), code.end(),
                       [](char c) { return c == '_' || std::isalnum(static_cast<unsigned char>(c)); });
}

std::string useLanguage(const std::string& requested, const std::string& localeFolder) {
    // A refused code is replaced by "xx", which is then looked up like any other.
    const std::string code = plainCode(languageOf(requested)) ? languageOf(requested) : "xx";
    std::vector<std::string> candidates{code};
    if (code.find('_') != std::string::npos) candidates.push_back(code.substr(0, code.find('_')));
    for (const std::string& candidate : candidates) {
        // English needs no file. "en_GB" tries en_GB.mo, stops here at "en" and gives no warning
        // below.
        if (candidate == "en") break;
        if (std::optional<Catalogue> catalogue = readCatalogue(localeFolder + "/" + candidate + ".mo")) {
            useCatalogue(candidate, std::move(*catalogue));
            return candidate;
        }
    }
    if (candidates.back() != "en")
        Log::warning("no catalogue for the language \"" + requested + "\" in " + localeFolder + "; showing English");
    // With an empty catalogue each text translates to itself.
    useCatalogue("en", Catalogue{});
    return "en";
}

void useCatalogue(const std::string& code, Catalogue catalogue) {
    current().code = code;
    current().catalogue = std::move(catalogue);
}

const std::string& language() { return current().code; }

// The result refers either to the catalogue or to key itself, so it must not be kept beyond the
// next switch or the life of key.
const std::string& translate(const std::string& key) {
    const std::string* text = current().catalogue.find(key);
    return text ? *text : key;
}

std::string soundManifest(const std::string& assetRoot) {
    const std::string own = assetRoot + "/sounds/manifest." + language() + ".json";
    // Reads the file just to learn that it exists. "pt_BR" falls back straight to the English
    // manifest, without trying "pt".
    if (language() != "en" && files::read(own)) return own;
    return assetRoot + "/sounds/manifest.json";
}

}  // namespace tt::text
