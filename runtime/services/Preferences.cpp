#include "runtime/services/Preferences.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>

#include <nlohmann/json.hpp>

#include "runtime/core/Log.h"
#include "runtime/filesystem/FileSystem.h"

namespace tt {
namespace {

const char* kFileName = "preferences.json";
// A store holds a handful of answers; anything near this size is not one.
constexpr std::uintmax_t kLargestStore = 1u << 20;

// A file, or a folder, at the store's path.
bool somethingIsAt(const std::filesystem::path& file) {
    if (files::listFolder(file).exists) return true;
    files::FolderListing listing = files::listFolder(file.parent_path());
    return std::find(listing.files.begin(), listing.files.end(), file) != listing.files.end();
}

std::unique_ptr<Preferences>& sharedStore() {
    static std::unique_ptr<Preferences> store;
    return store;
}

}  // namespace

// Saves killed half-way leave their temporary files beside the store; they go before the first load.
Preferences::Preferences(std::filesystem::path directory) : file_(std::move(directory) / kFileName) {
    // An empty directory leaves only the file name, whose parent path is empty. That marks a store
    // without a data folder, and load() and save() make the same test.
    if (!file_.parent_path().empty()) files::removeStaleTemporaries(file_);
    load();
}

std::filesystem::path Preferences::defaultDirectory() { return files::userDataFolder(); }

Preferences& Preferences::shared() {
    auto& store = sharedStore();
    if (!store) store = std::make_unique<Preferences>(defaultDirectory());
    return *store;
}

void Preferences::useSharedDirectory(const std::filesystem::path& directory) {
    // The old store is destroyed with whatever was not saved, so a reference taken from shared()
    // earlier must not be used after this.
    sharedStore() = std::make_unique<Preferences>(directory);
}

void Preferences::set(const std::string& key, Value value) {
    unusable_.erase(key);
    values_[key] = std::move(value);
}

void Preferences::deleteKey(const std::string& key) {
    unusable_.erase(key);
    values_.erase(key);
}

int Preferences::getInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : fallback;
}

float Preferences::getFloat(const std::string& key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    // get_if gives null for another type and nothing is converted, so a 3 stored with setInt() is
    // not read here as 3.0.
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : fallback;
}

std::string Preferences::getString(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : fallback;
}

// Another version of the game, or a grown-up's edit, may have put it there: not ours to drop.
void Preferences::keepUnusable(const std::string& key, std::string storedJson, const std::string& why) {
    unusable_[key] = std::move(storedJson);
    Log::warning("preferences file " + file_.string() + ": key \"" + key + "\" " + why + "; not used, kept as it is");
}

void Preferences::load() {
    if (file_.parent_path().empty()) return;
    std::string error;
    std::optional<std::string> text = files::read(file_, &error, kLargestStore);
    if (!text) {
        // A missing file is a fresh store; one that is there but cannot be read is said out loud and
        // kept: the first save moves it aside rather than over it.
        unreadable_ = somethingIsAt(file_);
        if (unreadable_)
            Log::error("preferences file " + file_.string() + " cannot be read (" + error +
                       "); starting with empty preferences");
        return;
    }
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (!j.is_object()) {
        unreadable_ = true;
        Log::error("preferences file " + file_.string() + " is not a JSON object; starting with empty preferences");
        return;
    }
    for (auto& [key, v] : j.items()) {
        // A whole number an int cannot hold is not narrowed into one (4294967297 is not 1).
        if (v.is_number_integer() && v.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
            v.get<std::int64_t>() <= std::numeric_limits<int>::max() &&
            !(v.is_number_unsigned() && v.get<std::uint64_t>() > std::numeric_limits<int>::max()))
            values_[key] = v.get<int>();
        else if (v.is_number_float() && std::abs(v.get<double>()) <= std::numeric_limits<float>::max())
            values_[key] = v.get<float>();
        else if (v.is_string())
            values_[key] = v.get<std::string>();
        else
            keepUnusable(key, v.dump(), v.is_number() ? "is out of range" : "has no int, float or string");
    }
}

bool Preferences::save() {
    if (file_.parent_path().empty()) {
        Log::error("cannot save preferences: no data folder (neither XDG_DATA_HOME nor HOME is set)");
        return false;
    }
    nlohmann::json j = nlohmann::json::object();
    for (auto& [key, text] : unusable_) j[key] = nlohmann::json::parse(text);
    for (auto& [key, v] : values_) std::visit([&, &key = key](const auto& x) { j[key] = x; }, v);
    if (unreadable_ && !moveUnreadableAside()) return false;
    std::string error;
    if (!files::makeFolder(file_.parent_path(), error) || !files::writeAtomically(file_, j.dump(2) + "\n", error)) {
        Log::error("cannot save preferences: " + error);
        return false;
    }
    return true;
}

// Moving, not deleting: a grown-up can still get the old answers back from the kept copy.
bool Preferences::moveUnreadableAside() {
    std::string error;
    std::optional<std::filesystem::path> aside = files::moveAside(file_, ".unreadable", error);
    if (!aside && somethingIsAt(file_)) {
        Log::error("cannot save preferences: " + error + "; the unreadable file is not saved over");
        return false;
    }
    if (aside)
        Log::warning("preferences file " + file_.string() + " could not be read; kept as " + aside->string() +
                     ", new preferences are saved in its place");
    unreadable_ = false;
    return true;
}

}  // namespace tt
