#include "runtime/services/Preferences.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>

#include <fcntl.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "runtime/core/Log.h"

namespace tt {
namespace {

const char* kFileName = "preferences.json";

std::unique_ptr<Preferences>& sharedStore() {
    static std::unique_ptr<Preferences> store;
    return store;
}

std::string systemError(const std::string& what) { return what + ": " + std::strerror(errno); }

bool writeAll(int fd, const std::string& contents) {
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

Preferences::Preferences(std::filesystem::path directory) : file_(std::move(directory) / kFileName) { load(); }

std::filesystem::path Preferences::defaultDirectory() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "tidytime";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "tidytime";
    return {};
}

Preferences& Preferences::shared() {
    auto& store = sharedStore();
    if (!store) store = std::make_unique<Preferences>(defaultDirectory());
    return *store;
}

void Preferences::useSharedDirectory(const std::filesystem::path& directory) {
    sharedStore() = std::make_unique<Preferences>(directory);
}

void Preferences::setInt(const std::string& key, int value) { values_[key] = value; }
void Preferences::setFloat(const std::string& key, float value) { values_[key] = value; }
void Preferences::setString(const std::string& key, const std::string& value) { values_[key] = value; }

int Preferences::getInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : fallback;
}

float Preferences::getFloat(const std::string& key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : fallback;
}

std::string Preferences::getString(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : fallback;
}

void Preferences::load() {
    if (file_.parent_path().empty()) return;
    std::ifstream in(file_);
    if (!in) return;
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
    if (!j.is_object()) {
        Log::error("preferences file " + file_.string() + " is not a JSON object; starting with empty preferences");
        return;
    }
    for (auto& [key, v] : j.items()) {
        if (v.is_number_integer())
            values_[key] = v.get<int>();
        else if (v.is_number_float())
            values_[key] = v.get<float>();
        else if (v.is_string())
            values_[key] = v.get<std::string>();
        else
            Log::warning("preferences file " + file_.string() + ": key \"" + key + "\" has no int, float or string; skipped");
    }
}

bool Preferences::save() {
    if (file_.parent_path().empty()) {
        Log::error("cannot save preferences: no data folder (neither XDG_DATA_HOME nor HOME is set)");
        return false;
    }
    nlohmann::json j = nlohmann::json::object();
    for (auto& [key, v] : values_) std::visit([&](const auto& x) { j[key] = x; }, v);
    std::string error;
    if (!writeFileAtomically(file_, j.dump(2) + "\n", error)) {
        Log::error("cannot save preferences: " + error);
        return false;
    }
    return true;
}

}  // namespace tt
