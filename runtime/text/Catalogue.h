#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tt::text {

// One language's texts, read from a GNU gettext catalogue compiled by msgfmt (a .mo file).
// The key is the English text (msgid); the catalogue's header entry (empty key) is not a text.
class Catalogue {
public:
    // The catalogue in `bytes`, or nothing with the reason in `error`.
    static std::optional<Catalogue> fromMo(std::string_view bytes, std::string& error);

    // The translation of `key`, or nullptr when the catalogue has none (or an empty one).
    const std::string* find(const std::string& key) const;
    std::vector<std::string> keys() const;

private:
    std::unordered_map<std::string, std::string> entries_;
};

}  // namespace tt::text
