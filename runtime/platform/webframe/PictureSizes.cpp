#include "runtime/platform/webframe/PictureSizes.h"

#include <algorithm>

#include "runtime/core/Log.h"
#include "runtime/render/ImageLibrary.h"

namespace tt {
namespace {

// A size the page holds serves while it has at least this share of the pixels shown.
constexpr float kSizeSlack = 0.75f;

}  // namespace

PictureSizes::Key PictureSizes::sizeShown(const DrawItem& item) const {
    const ImageInfo& info = ImageLibrary::instance().find(item.image);  // warns itself about unknown ids
    const float shown = std::max(info.size.x > 0 ? item.axisU.magnitude() / info.size.x : 0,
                                 info.size.y > 0 ? item.axisV.magnitude() / info.size.y : 0);
    const Key best{item.image, info.sizeFor(shown).pixelsPerUnit};
    if (held_.count(best)) return best;
    for (auto it = held_.lower_bound({item.image, 0}); it != held_.end() && it->first.first == item.image; ++it)
        if (float(it->first.second) >= kSizeSlack * shown) return it->first;
    return best;
}

std::string PictureSizes::fileFor(const DrawItem& item) {
    const Key key = sizeShown(item);
    auto it = held_.find(key);
    if (it != held_.end()) return it->second;
    const ImageInfo& info = ImageLibrary::instance().find(item.image);
    std::string file = info.placeholder ? std::string() : info.sizeFor(float(key.second)).file;
    if (file.empty() && !info.placeholder) Log::warning("picture \"" + item.image + "\" names no file; showing a placeholder");
    return held_.emplace(key, std::move(file)).first->second;
}

std::vector<std::string> PictureSizes::allAt(float pixelsPerUnit) {
    std::vector<std::string> files;
    for (const auto& [id, info] : ImageLibrary::instance().all()) {
        const std::string& file = info.sizeFor(pixelsPerUnit).file;
        if (!info.placeholder && !file.empty()) files.push_back(file);
    }
    return files;
}

}  // namespace tt
