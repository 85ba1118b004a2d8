#pragma once
#include <cstdint>
#include <filesystem>
#include <istream>
#include <optional>
#include <string>

// What both file backends share about reads with a limit.
namespace tt::files {

// The stream's bytes up to its end, or nothing once it goes past `maxBytes` (a device such as
// /dev/zero never ends, and its size says nothing).
inline std::optional<std::string> readAtMost(std::istream& in, std::uintmax_t maxBytes) {
    std::string bytes;
    char chunk[1 << 16];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        bytes.append(chunk, static_cast<std::size_t>(in.gcount()));
        if (bytes.size() > maxBytes) return std::nullopt;
    }
    return bytes;
}

// "cannot read F: it is 209715200 bytes, more than the 1048576 read"; `size` is nothing when the
// file does not tell it.
inline std::string tooLarge(const std::filesystem::path& file, std::optional<std::uintmax_t> size,
                            std::uintmax_t maxBytes) {
    const std::string limit = "the " + std::to_string(maxBytes) + " bytes read";
    return "cannot read " + file.string() + ": " +
           (size ? "it is " + std::to_string(*size) + " bytes, more than " + limit : "it goes on past " + limit);
}

}  // namespace tt::files
