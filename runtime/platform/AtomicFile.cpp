/*
 * Fills a temporary file beside the target and renames it over the target, so a reader finds
 * either the old contents or the new. The data is synced before the rename and the folder after
 * it. When a step after the temporary file's creation fails, the later ones are skipped and that
 * file is removed.
 */
#include "runtime/platform/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace tt {
namespace {

// Reads errno, so it must follow the failing call before close or unlink can change it.
std::string systemError(const std::string& what) { return what + ": " + std::strerror(errno); }

bool writeAll(int fd, const std::string& contents) {
    const char* p = contents.data();
    std::size_t left = contents.size();
    while (left > 0) {
        // One call may take only part of the data: if 4 of 10 bytes go out, the loop continues
        // with the other 6. An interrupted call is simply repeated.
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// Makes the rename itself durable; a folder that cannot be synced does not undo the write.
void syncDirectory(const std::filesystem::path& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool writeFileAtomically(const std::filesystem::path& target, const std::string& contents, std::string& error) {
    std::filesystem::path dir = target.parent_path().empty() ? std::filesystem::path(".") : target.parent_path();
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        error = "cannot create " + dir.string() + ": " + ec.message();
        return false;
    }
    // A rename cannot cross file systems, hence the same folder. mkstemp writes the real name over
    // the X's in this string.
    std::string temp = (dir / (target.filename().string() + ".XXXXXX")).string();
    int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        error = systemError("cannot create a temporary file in " + dir.string());
        return false;
    }
    bool ok = writeAll(fd, contents);
    if (!ok) error = systemError("cannot write " + temp);
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        error = systemError("cannot sync " + temp);
    }
    // Closed after a failure too, to free the descriptor; its own error counts only if nothing
    // failed earlier, which keeps the first message.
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
    syncDirectory(dir);
    return true;
}

}  // namespace tt
