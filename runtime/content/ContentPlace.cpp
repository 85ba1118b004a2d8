/*
 * Tracks where a value sits in a content file while a reader walks down into it. Each step returns
 * a new place with a longer pointer that shares the same SourceFile, so the parent place stays
 * usable for its other children.
 */
#include "runtime/content/ContentPlace.h"

namespace tt {
namespace {
// JSON pointer escaping: "~" is "~0", "/" is "~1".
std::string escaped(const std::string& key) {
    std::string out;
    out.reserve(key.size());
    // One pass over the key, so the "~" of an escape is not escaped again: "a/b~c" becomes
    // "a~1b~0c".
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

// An empty pointer means the whole document, so the label stands alone.
std::string located(const ContentPlace& p) { return p.pointer.empty() ? p.file->label : p.file->label + ": " + p.pointer; }
}  // namespace

ContentPlace ContentPlace::operator/(const std::string& key) const { return {file, pointer + "/" + escaped(key)}; }
ContentPlace ContentPlace::operator/(std::size_t index) const { return {file, pointer + "/" + std::to_string(index)}; }

std::string ContentPlace::describe(const std::string& problem) const {
    std::string text = located(*this) + ": " + problem;
    if (!file->via.empty()) text += " (included from " + file->via + ")";
    return text;
}

std::string ContentPlace::chain() const {
    std::string text = located(*this);
    // The file's own `via` goes last, so nested includes read from the innermost outwards.
    if (!file->via.empty()) text += ", from " + file->via;
    return text;
}

}  // namespace tt
