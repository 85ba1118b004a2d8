#pragma once
#include <map>
#include <string>

namespace tt {

struct SoundClipEntry {
    std::string file;  // relative to the asset root
    float length = 0;  // seconds
};

// Reads <assetRoot>/sounds/manifest.json: {"common/v1": {"file": "...", "length": 0.93}, ...}, for
// the backends that play the files. A missing or broken manifest is one warning (no clips); an
// entry without a file or a length is one warning naming it, and is left out.
std::map<std::string, SoundClipEntry> readSoundManifest(const std::string& assetRoot);

}  // namespace tt
