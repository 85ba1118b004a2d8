#include "runtime/render/ImageLibrary.h"


#include <nlohmann/json.hpp>

#include "runtime/core/Log.h"
#include "runtime/filesystem/FileSystem.h"

namespace tt {

ImageLibrary& ImageLibrary::instance() {
    static ImageLibrary lib;
    return lib;
}

void ImageLibrary::load(const std::string& assetRoot) {
    root_ = assetRoot;
    const std::string path = assetRoot + "/art/manifest.json";
    std::optional<std::string> text = files::read(path);
    if (!text) {
        Log::warning(path + ": no picture manifest; every picture shows as a placeholder");
        return;
    }
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (!j.is_object()) {
        Log::warning(path + ": not a valid picture manifest; every picture shows as a placeholder");
        return;
    }
    for (auto& [id, e] : j.items()) {
        ImageInfo info;
        try {
            info.file = e.at("file").get<std::string>();
            info.size = {e.at("width").get<float>(), e.at("height").get<float>()};
            if (e.contains("pivot")) info.pivot = {e["pivot"][0].get<float>(), e["pivot"][1].get<float>()};
        } catch (const nlohmann::json::exception&) {
            Log::warning(path + ": entry \"" + id + "\" is incomplete; it shows as a placeholder");
            continue;
        }
        images_[id] = info;
    }
}

const ImageInfo& ImageLibrary::find(const std::string& id) {
    auto it = images_.find(id);
    if (it != images_.end()) return it->second;
    Log::warning("picture \"" + id + "\" is not in the art manifest; showing a placeholder");
    ImageInfo placeholder;
    placeholder.placeholder = true;
    return images_[id] = placeholder;
}

}  // namespace tt
