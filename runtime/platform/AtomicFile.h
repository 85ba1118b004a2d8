#pragma once
#include <filesystem>
#include <string>

namespace tt {

// Replaces `target` with `contents` through a temporary file in the same folder (written, flushed,
// synced, then renamed over the target). On failure the target is untouched and `error` says why.
bool writeFileAtomically(const std::filesystem::path& target, const std::string& contents, std::string& error);

}  // namespace tt
