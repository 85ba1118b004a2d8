#pragma once
#include <filesystem>
#include <optional>
#include <string>

// What both file backends share about moving a file aside.
namespace tt::files {

// The first of `path` + `suffix`, + `suffix` + "-2", "-3"... that names nothing yet; nothing (and
// `error` says why) when the first hundred are all taken.
inline std::optional<std::filesystem::path> freeNameAside(const std::filesystem::path& path, const std::string& suffix,
                                                          std::string& error) {
    constexpr int kTries = 100;
    std::error_code ec;
    for (int n = 1; n <= kTries; ++n) {
        std::filesystem::path aside = path.string() + suffix + (n == 1 ? "" : "-" + std::to_string(n));
        if (std::filesystem::symlink_status(aside, ec).type() == std::filesystem::file_type::not_found) return aside;
    }
    error = "cannot move " + path.string() + " aside: " + std::to_string(kTries) + " names ending in " + suffix +
            " are taken";
    return std::nullopt;
}

}  // namespace tt::files
