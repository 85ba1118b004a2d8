#include <algorithm>
#include <cstdio>
#include <fstream>

#include <emscripten.h>

#include "runtime/filesystem/FileSystem.h"
#include "runtime/filesystem/AsideName.h"
#include "runtime/filesystem/ReadLimit.h"

// The browser's files: the module's in-memory file system (the data package is mounted at
// /assets), with the player's folder kept in the browser's storage (browser/storage.js), which the
// page lays back into the folder before the game starts.
namespace tt::files {
namespace fs = std::filesystem;
namespace {

// The same folder as TidyWeb.userFolder in the page.
const char* kUserFolder = "/userdata";

EM_JS(int, keepInBrowser, (const char* name, const char* bytes, int size), {
    return TidyWeb.Storage.save(UTF8ToString(name), HEAPU8.slice(bytes, bytes + size)) ? 1 : 0;
});

// The path below the player's folder, or nothing when `target` is elsewhere.
std::optional<std::string> inUserFolder(const Path& target) {
    const Path relative = target.lexically_normal().lexically_relative(kUserFolder);
    if (relative.empty() || *relative.begin() == "..") return std::nullopt;
    return relative.generic_string();
}

}  // namespace

std::optional<std::string> read(const Path& file, std::string* error, std::uintmax_t maxBytes) {
    std::error_code ec;
    if (fs::is_directory(file, ec)) {
        if (error) *error = "cannot read " + file.string() + ": it is a folder";
        return std::nullopt;
    }
    if (const std::uintmax_t size = fs::file_size(file, ec); !ec && size > maxBytes) {
        if (error) *error = tooLarge(file, size, maxBytes);
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot read " + file.string();
        return std::nullopt;
    }
    std::optional<std::string> bytes = readAtMost(in, maxBytes);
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
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) out.files.push_back(it->path());
    if (ec) out.error = ec.message();
    std::sort(out.files.begin(), out.files.end());
    return out;
}

// Written beside the target, kept in the browser when it belongs to the player's folder (storage
// replaces an entry whole), then renamed over the target: a refusal leaves both copies as they were.
// The browser decides when its storage reaches the disk, whatever `Sync` asks.
bool writeAtomically(const Path& target, std::string_view contents, std::string& error, Sync) {
    const Path temp = target.string() + ".new";
    bool ok = false;
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        ok = out.write(contents.data(), std::streamsize(contents.size())) && out.flush();
    }
    if (!ok) error = "cannot write " + temp.string();
    const std::optional<std::string> kept = ok ? inUserFolder(target) : std::nullopt;
    if (kept && !keepInBrowser(kept->c_str(), contents.data(), int(contents.size()))) {
        ok = false;
        error = "this browser does not keep " + target.string() + " (private mode, or no room left)";
    }
    if (ok && std::rename(temp.c_str(), target.c_str()) != 0) {
        ok = false;
        error = "cannot replace " + target.string();
    }
    if (!ok) std::remove(temp.c_str());
    return ok;
}

// The page lays back only whole entries from the browser's storage: no half-written file survives.
int removeStaleTemporaries(const Path&) { return 0; }

// A file of the player's folder is kept in the browser under its new name too; the old name's entry
// goes when something new is saved there.
std::optional<Path> moveAside(const Path& path, const std::string& suffix, std::string& error) {
    const std::optional<Path> aside = freeNameAside(path, suffix, error);
    if (!aside) return std::nullopt;
    std::error_code ec;
    const std::optional<std::string> kept = inUserFolder(*aside);
    const std::optional<std::string> bytes = fs::is_regular_file(path, ec) ? read(path) : std::nullopt;
    if (kept && bytes && !keepInBrowser(kept->c_str(), bytes->data(), int(bytes->size()))) {
        error = "this browser does not keep " + aside->string() + " (private mode, or no room left)";
        return std::nullopt;
    }
    if (std::rename(path.c_str(), aside->c_str()) == 0) return aside;
    error = "cannot move " + path.string() + " to " + aside->string();
    return std::nullopt;
}

bool makeFolder(const Path& folder, std::string& error) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) error = "cannot create " + folder.string() + ": " + ec.message();
    return !ec;
}

Path userDataFolder() { return kUserFolder; }

// The data package puts the asset tree at /assets, where the desktop has it beside the program.
Path programFolder() { return "/"; }

Path absolute(const Path& path) {
    std::error_code ec;
    Path out = fs::absolute(path, ec);
    return ec ? path : out;
}

}  // namespace tt::files
