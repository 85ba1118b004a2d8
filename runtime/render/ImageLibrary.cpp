/*
 * Builds a table of picture descriptions by id from the art manifest and answers lookups from it.
 * load() turns each manifest entry into an ImageInfo and passes it to add(), which stores it; art
 * that carries a picture on past its edges becomes an entry of its own. An unknown id still gets
 * an answer, because find() stores a placeholder under it, which a later add() of the same id
 * replaces.
 */
#include "runtime/render/ImageLibrary.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "runtime/core/Log.h"
#include "runtime/filesystem/FileSystem.h"

namespace tt {
namespace {

// "files": {"120": "art/120/kitchen/fridge.png", ...}, from the smallest size.
std::vector<ImageFile> sizesOf(const nlohmann::json& files) {
    std::vector<ImageFile> sizes;
    for (auto& [density, file] : files.items()) sizes.push_back({std::stoi(density), file.get<std::string>()});
    // The keys are text, and as text "120" comes before "60"; sizeFor() needs them in numeric
    // order.
    std::sort(sizes.begin(), sizes.end(), [](const ImageFile& a, const ImageFile& b) {
        return a.pixelsPerUnit < b.pixelsPerUnit;
    });
    return sizes;
}

// "around": {"files": {...}, "box": [left, top, width, height]}: the box in fractions of the picture.
// Answers the picture around `info` and sets `info.around`.
ImageInfo aroundOf(const std::string& id, ImageInfo& info, const nlohmann::json& e) {
    const nlohmann::json& box = e.at("box");
    if (!box.is_array() || box.size() != 4) throw std::invalid_argument("box");
    const float left = box[0].get<float>(), top = box[1].get<float>(), w = box[2].get<float>(), h = box[3].get<float>();
    if (!(w > 0 && h > 0)) throw std::invalid_argument("box");
    ImageInfo beside;
    beside.sizes = sizesOf(e.at("files"));
    if (beside.sizes.empty()) throw std::invalid_argument("files");
    // The box is in fractions of the picture: for one of 4 by 3 units, the box [-0.5, 0, 2, 1]
    // gives art of 8 by 3 units, running from u -0.5 to 1.5.
    beside.size = {info.size.x * w, info.size.y * h};
    beside.beside = true;
    info.around = ImageAround{id + ".around", left, top, left + w, top + h};
    return beside;
}

}  // namespace

// With sizes 120 and 240, asking for 150 gives 240, and so does asking for 300. `none` is static
// because a reference to it is returned.
const ImageFile& ImageInfo::sizeFor(float pixelsPerUnit) const {
    static const ImageFile none;
    for (const ImageFile& s : sizes)
        if (float(s.pixelsPerUnit) >= pixelsPerUnit) return s;
    return sizes.empty() ? none : sizes.back();
}

void ImageLibrary::add(const std::string& id, ImageInfo info) {
    // Gives a picture with a single file one entry in `sizes`, so sizeFor() needs no special case
    // for it.
    if (info.sizes.empty() && !info.file.empty()) info.sizes.push_back({0, info.file});
    images_[id] = std::move(info);
}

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
    // With exceptions off, broken JSON gives a discarded value, which the is_object() test below
    // turns away too.
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (!j.is_object()) {
        Log::warning(path + ": not a valid picture manifest; every picture shows as a placeholder");
        return;
    }
    for (auto& [id, e] : j.items()) {
        ImageInfo info;
        try {
            if (e.contains("files"))
                info.sizes = sizesOf(e.at("files"));
            else
                info.file = e.at("file").get<std::string>();
            if (info.sizes.empty() && info.file.empty()) throw std::invalid_argument("no file");
            info.opaque = e.value("opaque", false);
            info.size = {e.at("width").get<float>(), e.at("height").get<float>()};
            if (e.contains("pivot")) info.pivot = {e["pivot"][0].get<float>(), e["pivot"][1].get<float>()};
        } catch (const std::exception&) {
            Log::warning(path + ": entry \"" + id + "\" is incomplete; it shows as a placeholder");
            continue;
        }
        // Has its own try, so a broken "around" costs the picture only that art and not its whole
        // entry.
        if (e.contains("around")) {
            try {
                ImageInfo beside = aroundOf(id, info, e.at("around"));
                add(info.around->image, std::move(beside));
            } catch (const std::exception&) {
                info.around.reset();
                Log::warning(path + ": entry \"" + id + "\" has a broken \"around\"; its edges are stretched instead");
            }
        }
        add(id, std::move(info));
    }
}

const ImageInfo& ImageLibrary::find(const std::string& id) {
    auto it = images_.find(id);
    if (it != images_.end()) return it->second;
    Log::warning("picture \"" + id + "\" is not in the art manifest; showing a placeholder");
    ImageInfo placeholder;
    placeholder.placeholder = true;
    // Storing the placeholder is what keeps the warning to one per id; from here on has() is true
    // for it as well.
    return images_[id] = placeholder;
}

}  // namespace tt
