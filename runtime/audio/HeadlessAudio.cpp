/*
 * Stands in for a sound device with a table of clip lengths, filled by load() or addClip().
 * Playing only hands out a new number; the length is what lets a source's clock end the sound.
 */
#include "runtime/audio/HeadlessAudio.h"


#include <nlohmann/json.hpp>

#include "runtime/core/Log.h"
#include "runtime/filesystem/FileSystem.h"

namespace tt {

void HeadlessAudio::load(const std::string& assetRoot) {
    const std::string path = assetRoot + "/sounds/manifest.json";
    std::optional<std::string> text = files::read(path);
    if (!text) {
        Log::warning(path + ": no sound manifest; every sound plays as silence of length 0");
        return;
    }
    // Parsing runs with exceptions off: broken text gives a value that is not an object and lands
    // in the warning below.
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (!j.is_object()) {
        Log::warning(path + ": not a valid sound manifest; every sound plays as silence of length 0");
        return;
    }
    for (auto& [id, entry] : j.items()) {
        const nlohmann::json* length = entry.is_object() && entry.contains("length") ? &entry["length"] : nullptr;
        if (!length || !length->is_number() || length->get<float>() < 0) {
            Log::warning(path + ": entry \"" + id + "\" has no valid \"length\"; it plays as silence of length 0");
            continue;
        }
        lengths_[id] = length->get<float>();
    }
}

float HeadlessAudio::clipLength(const std::string& clipId) {
    auto it = lengths_.find(clipId);
    if (it != lengths_.end()) return it->second;
    // The insert succeeds only the first time an id is seen, which limits the warning to one per
    // clip.
    if (warned_.insert(clipId).second)
        Log::warning("sound \"" + clipId + "\" is not in the sound manifest; it plays as silence of length 0");
    return -1;
}

int HeadlessAudio::play(const std::string& clipId, float, bool) {
    if (!lengths_.count(clipId)) return -1;
    return nextVoice_++;
}

}  // namespace tt
