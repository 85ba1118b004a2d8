/*
 * Turns the bytes of a compiled gettext catalogue into a map from key to translation. fromMo()
 * learns the byte order from the first word, then walks the tables of originals and translations
 * side by side. Reads go through Words, which checks bounds and gives nothing outside the file.
 * Keys and texts are copied, so the bytes may be dropped afterwards.
 */
#include "runtime/text/Catalogue.h"

#include <cstdint>

namespace tt::text {
namespace {

constexpr std::uint32_t kMagic = 0x950412de;
constexpr std::uint32_t kSwappedMagic = 0xde120495;

// Reverses the four bytes: 0xde120495 becomes 0x950412de.
std::uint32_t swapped(std::uint32_t v) {
    return (v >> 24) | ((v >> 8) & 0xff00) | ((v << 8) & 0xff0000) | (v << 24);
}

// Reads the words of a catalogue written on a machine of either byte order.
class Words {
public:
    Words(std::string_view bytes, bool swap) : bytes_(bytes), swap_(swap) {}
    std::optional<std::uint32_t> at(std::size_t offset) const {
        // The first test keeps the subtraction from wrapping, and subtracting avoids an overflow
        // in offset + 4.
        if (offset > bytes_.size() || bytes_.size() - offset < 4) return std::nullopt;
        std::uint32_t v = 0;
        // Builds the word lowest byte first whatever the host's own order.
        for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes_[offset + i]);
        return swap_ ? swapped(v) : v;
    }
    // The string described by the (length, offset) pair at `entry`.
    std::optional<std::string_view> string(std::size_t entry) const {
        auto length = at(entry), offset = at(entry + 4);
        if (!length || !offset || *offset > bytes_.size() || bytes_.size() - *offset < *length) return std::nullopt;
        return bytes_.substr(*offset, *length);
    }

private:
    std::string_view bytes_;
    bool swap_;
};

}  // namespace

std::optional<Catalogue> Catalogue::fromMo(std::string_view bytes, std::string& error) {
    const std::optional<std::uint32_t> magic = Words(bytes, false).at(0);
    if (!magic || (*magic != kMagic && *magic != kSwappedMagic)) {
        error = "not a compiled gettext catalogue (.mo)";
        return std::nullopt;
    }
    const Words words(bytes, *magic == kSwappedMagic);
    const auto count = words.at(8), originals = words.at(12), translations = words.at(16);
    if (!count || !originals || !translations) {
        error = "the catalogue's header is cut short";
        return std::nullopt;
    }
    Catalogue catalogue;
    for (std::uint32_t i = 0; i < *count; ++i) {
        // A pair takes 8 bytes, so entry 2 starts 16 bytes into its table. One bad entry rejects
        // the whole catalogue.
        const auto key = words.string(*originals + std::size_t{i} * 8);
        const auto text = words.string(*translations + std::size_t{i} * 8);
        if (!key || !text) {
            error = "entry " + std::to_string(i) + " lies outside the file";
            return std::nullopt;
        }
        // Untranslated entries are left out, so find() gives nullptr for them. Of equal keys the
        // first stays.
        if (!key->empty() && !text->empty()) catalogue.entries_.emplace(*key, *text);
    }
    return catalogue;
}

const std::string* Catalogue::find(const std::string& key) const {
    auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : &it->second;
}

// The order is that of the hash map, so unspecified.
std::vector<std::string> Catalogue::keys() const {
    std::vector<std::string> out;
    for (const auto& [key, text] : entries_) out.push_back(key);
    return out;
}

}  // namespace tt::text
