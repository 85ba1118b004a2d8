/*
 * Turns the JSON sound manifest under an asset root into a map from sound id to file and length.
 * Bad input never throws here: it costs a warning and leaves the map without the entries
 * concerned.
 */
#include "runtime/audio/SoundManifest.h"

#include <nlohmann/json.hpp>

#include "runtime/core/Log.h"
#include "runtime/filesystem/FileSystem.h"

namespace tt {

std::map<std::string, SoundClipEntry> readSoundManifest(const std::string& assetRoot) {
    std::map<std::string, SoundClipEntry> clips;
    const std::string path = assetRoot + "/sounds/manifest.json";
    std::optional<std::string> text = files::read(path);
    if (!text) {
        Log::warning(path + ": no sound manifest; every sound is silent");
        return clips;
    }
    // The last argument turns exceptions off, so broken JSON gives a discarded value, which the
    // is_object() test below turns away along with valid JSON of another shape.
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (!j.is_object()) {
        Log::warning(path + ": not a valid sound manifest; every sound is silent");
        return clips;
    }
    for (auto& [id, entry] : j.items()) {
        // contains() has to come before each [], which on a missing key would insert a null. A
        // length of 0 passes, a negative one does not.
        const bool valid = entry.is_object() && entry.contains("file") && entry["file"].is_string() &&
                           entry.contains("length") && entry["length"].is_number() && entry["length"].get<float>() >= 0;
        if (!valid) {
            Log::warning(path + ": entry \"" + id + "\" needs a \"file\" and a \"length\"; it is silent");
            continue;
        }
        clips[id] = SoundClipEntry{entry["file"].get<std::string>(), entry["length"].get<float>()};
    }
    return clips;
}

}  // namespace tt
