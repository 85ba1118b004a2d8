/*
 * Implements the file functions with std::filesystem for queries and raw descriptors for writes
 * that must be synced. A read passes a folder test, a size test and then a bounded stream read. A
 * write fills a temporary beside its target and renames it into place; removeStaleTemporaries
 * later recognises leftovers by that same name pattern. The filesystem queries take an error_code,
 * so their failures come back as results or error texts instead of exceptions.
 */
#include <algorithm>
#include <chrono>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include <fcntl.h>
#include <unistd.h>

#include "runtime/filesystem/FileSystem.h"
#include "runtime/filesystem/AsideName.h"
#include "runtime/filesystem/ReadLimit.h"

namespace tt::files {
namespace fs = std::filesystem;
namespace {

const char* kGameFolder = "tidytime";

// Reads errno as it stands, so call it right after the failing call, before another one can change
// it.
std::string systemError(const std::string& what) { return what + ": " + std::strerror(errno); }

// write may accept only part of the data: if it takes 4 of 10 bytes, p moves on by 4 and the loop
// offers the other 6. A signal's interruption is retried, and a result of 0 counts as failure so
// the loop cannot spin forever.
bool writeAll(int fd, std::string_view contents) {
    const char* p = contents.data();
    std::size_t left = contents.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// Makes the rename itself durable; a folder that cannot be synced does not undo the write.
void syncDirectory(const Path& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::optional<std::string> read(const Path& file, std::string* error, std::uintmax_t maxBytes) {
    // A folder opens as an empty stream; it is not an empty file.
    std::error_code ec;
    if (fs::is_directory(file, ec)) {
        if (error) *error = "cannot read " + file.string() + ": it is a folder";
        return std::nullopt;
    }
    // Refuses a large file before reading it. When the size is unknown, file_size sets ec and
    // returns the largest possible number, so without the ec test each such file would look too
    // large; readAtMost limits those instead.
    if (const std::uintmax_t size = fs::file_size(file, ec); !ec && size > maxBytes) {
        if (error) *error = tooLarge(file, size, maxBytes);
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (error) *error = systemError("cannot read " + file.string());
        return std::nullopt;
    }
    std::optional<std::string> bytes = readAtMost(in, maxBytes);
    // A read error ends readAtMost's loop just as the end of the file does, so the bytes may be
    // cut short. Only bad() tells the two apart.
    if (in.bad()) {
        if (error) *error = "cannot read " + file.string();
        return std::nullopt;
    }
    if (!bytes && error) *error = tooLarge(file, std::nullopt, maxBytes);
    return bytes;
}

FolderListing listFolder(const Path& folder) {
    FolderListing out;
    std::error_code ec;
    out.exists = fs::is_directory(folder, ec);
    if (!out.exists) return out;
    for (fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) out.files.push_back(it->path());
    if (ec) out.error = ec.message();
    // Directory iteration has no set order; sorting makes the listing repeatable.
    std::sort(out.files.begin(), out.files.end());
    return out;
}

// Through a temporary file in the same folder: written, flushed, synced (unless cached will do), then
// renamed over the target.
bool writeAtomically(const Path& target, std::string_view contents, std::string& error, Sync sync) {
    // A bare file name has an empty parent, so "." stands in. The temporary must share the
    // target's folder because rename cannot cross file systems.
    Path dir = target.parent_path().empty() ? Path(".") : target.parent_path();
    std::string temp = (dir / (target.filename().string() + ".XXXXXX")).string();
    // mkstemp writes the chosen letters over the X's in place, so from here temp holds the real
    // name.
    int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        error = systemError("cannot create a temporary file in " + dir.string());
        return false;
    }
    bool ok = writeAll(fd, contents);
    if (!ok) error = systemError("cannot write " + temp);
    // The data must be on disk before the rename; otherwise a crash could leave the new name
    // pointing at incomplete contents.
    if (ok && sync == Sync::ToDisk && ::fsync(fd) != 0) {
        ok = false;
        error = systemError("cannot sync " + temp);
    }
    // close runs even after a failure, to release the descriptor; testing ok second keeps the
    // first error's text.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = systemError("cannot close " + temp);
    }
    if (ok && std::rename(temp.c_str(), target.c_str()) != 0) {
        ok = false;
        error = systemError("cannot replace " + target.string());
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    if (sync == Sync::ToDisk) syncDirectory(dir);
    return true;
}

// mkstemp's six letters and digits after the target's name.
bool isTemporaryOf(const Path& candidate, const Path& target) {
    // For target "save.json" the stem is "save.json." with 10 characters, so a match has exactly
    // 16, such as "save.json.aB3xY9".
    std::string name = candidate.filename().string(), stem = target.filename().string() + ".";
    if (name.size() != stem.size() + 6 || name.compare(0, stem.size(), stem) != 0) return false;
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(stem.size()), name.end(),
                       [](unsigned char c) { return std::isalnum(c) != 0; });
}

// A temporary written to lately may be another copy of the game saving right now.
bool isStale(const fs::directory_entry& entry) {
    constexpr auto kStaleAfter = std::chrono::minutes(1);
    std::error_code ec;
    const auto written = entry.last_write_time(ec);
    // A file whose time cannot be read counts as fresh and is kept.
    return !ec && written < fs::file_time_type::clock::now() - kStaleAfter;
}

int removeStaleTemporaries(const Path& target) {
    Path dir = target.parent_path().empty() ? Path(".") : target.parent_path();
    std::error_code ec;
    int removed = 0;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && isTemporaryOf(it->path(), target) && isStale(*it) && fs::remove(it->path(), ec))
            ++removed;
    return removed;
}

std::optional<Path> moveAside(const Path& path, const std::string& suffix, std::string& error) {
    const std::optional<Path> aside = freeNameAside(path, suffix, error);
    if (!aside) return std::nullopt;
    if (std::rename(path.c_str(), aside->c_str()) == 0) return aside;
    error = systemError("cannot move " + path.string() + " to " + aside->string());
    return std::nullopt;
}

bool makeFolder(const Path& folder, std::string& error) {
    std::error_code ec;
    // The return value is false when the folder already exists, so success is judged by ec alone.
    fs::create_directories(folder, ec);
    if (ec) error = "cannot create " + folder.string() + ": " + ec.message();
    return !ec;
}

// $XDG_DATA_HOME/tidytime, else ~/.local/share/tidytime.
Path userDataFolder() {
    // A variable that is set but empty counts as unset; otherwise the path would become relative
    // to the working folder.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return Path(xdg) / kGameFolder;
    if (const char* home = std::getenv("HOME"); home && *home) return Path(home) / ".local" / "share" / kGameFolder;
    return {};
}

Path programFolder() {
    std::error_code ec;
    // On Linux this link leads to the running executable. Where it cannot be resolved, the working
    // folder is used instead.
    Path exe = fs::canonical("/proc/self/exe", ec);
    return ec ? absolute(".") : exe.parent_path();
}

Path absolute(const Path& path) {
    std::error_code ec;
    Path out = fs::absolute(path, ec);
    return ec ? path : out;
}

}  // namespace tt::files
