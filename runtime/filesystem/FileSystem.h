#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Every file the game reads or writes goes through here. The functions are defined by the backend
// the program links (posix/ on desktops), so a browser build can supply its own storage.
namespace tt::files {

using Path = std::filesystem::path;

// Far beyond any file of the game (its largest picture is under half a megabyte): reading stops
// there, so a stray huge file or a device that never ends is refused instead of filling memory.
constexpr std::uintmax_t kReadLimit = 64u << 20;

// The whole file; nothing (and `error`, when given, says why) when it cannot be read or holds more
// than `maxBytes`.
std::optional<std::string> read(const Path& file, std::string* error = nullptr, std::uintmax_t maxBytes = kReadLimit);

// Every file below `folder`, subfolders included, as full paths in sorted order.
struct FolderListing {
    bool exists = false;  // false: there is no folder at that path
    std::vector<Path> files;
    std::string error;  // set when some of the folder could not be read
};
FolderListing listFolder(const Path& folder);

// Whether a write must reach the disk before it counts as done (settings), or may stay in the system's
// cache a while (screenshots, which a run can make again).
enum class Sync { ToDisk, Cached };

// Replaces `target` in its existing folder so that a crash leaves either the old or the new contents,
// never a mix. On failure the target is untouched and `error` says why.
bool writeAtomically(const Path& target, std::string_view contents, std::string& error, Sync sync = Sync::ToDisk);

// Renames `path` (a file or a folder) to its own name plus `suffix`, or plus `suffix` and "-2", "-3"...
// when that is taken, so that nothing already kept is replaced; the new path, or nothing (and
// `error` says why).
std::optional<Path> moveAside(const Path& path, const std::string& suffix, std::string& error);

// Makes the folder and the folders above it; true when it exists afterwards.
bool makeFolder(const Path& folder, std::string& error);
// Removes what writes to `target` killed half-way left beside it (temporaries untouched for a
// minute: a fresh one may be another copy of the game saving); how many went. Call it at start.
int removeStaleTemporaries(const Path& target);

// Where the game keeps the player's data; empty when the machine has no such place.
Path userDataFolder();

// The folder that holds the running program (its asset tree sits beside it).
Path programFolder();

// `path` made absolute against the working folder, when the backend has one.
Path absolute(const Path& path);

}  // namespace tt::files
