/*
 * Keeps the ordered list of sorting layer names and turns a name into its position in that list.
 * load() checks a whole file into a local list before handing it to setNames(), so a bad file
 * leaves the current names alone. The list holds "Default" after either call, and index() relies
 * on that for its fallback.
 */
#include "runtime/render/SortingLayers.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "runtime/core/Log.h"
#include "runtime/filesystem/FileSystem.h"

namespace tt {

SortingLayers& SortingLayers::instance() {
    static SortingLayers layers;
    return layers;
}

bool SortingLayers::load(const std::string& path) {
    std::optional<std::string> text = files::read(path);
    if (!text) {
        Log::error(path + ": cannot read the sorting layers");
        return false;
    }
    // With exceptions switched off, broken JSON gives a discarded value, which is no array and so
    // fails the next check too.
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (!j.is_array()) {
        Log::error(path + ": expected a list of sorting layer names");
        return false;
    }
    std::vector<std::string> names;
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_string()) {
            Log::error(path + ": item " + std::to_string(i) + " is not a layer name");
            return false;
        }
        names.push_back(j[i].get<std::string>());
    }
    if (std::find(names.begin(), names.end(), "Default") == names.end()) {
        Log::error(path + ": the layer \"Default\" is missing");
        return false;
    }
    setNames(std::move(names));
    return true;
}

void SortingLayers::setNames(std::vector<std::string> names) {
    names_ = std::move(names);
    auto it = std::find(names_.begin(), names_.end(), "Default");
    // A list without "Default" gets it at the back: {"Sky", "Hero"} becomes {"Default", "Sky",
    // "Hero"} with defaultIndex_ 0.
    if (it == names_.end()) it = names_.insert(names_.begin(), "Default");
    defaultIndex_ = static_cast<int>(it - names_.begin());
    warned_.clear();
}

int SortingLayers::index(const std::string& name) {
    auto it = std::find(names_.begin(), names_.end(), name);
    if (it != names_.end()) return static_cast<int>(it - names_.begin());
    // insert() gives true only for a name not met since the last setNames(), which empties the
    // set.
    if (warned_.insert(name).second)
        Log::warning("sorting layer \"" + name + "\" is not one of the game's layers; drawing it as \"Default\"");
    return defaultIndex_;
}

}  // namespace tt
