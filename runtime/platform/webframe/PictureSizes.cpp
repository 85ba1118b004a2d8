/*
 * Decides which file the page draws for each picture and which files it may drop. fileFor picks a
 * size through sizeShown and stamps its entry in held_ with the current frame number; endFrame
 * compares those stamps, drops what is stale and then moves the number on. A frame's fileFor calls
 * therefore have to come before its endFrame, or their pictures count as not shown.
 */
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
    // Held sizes come in rising order, so the smallest that is sharp enough wins: with 100 pixels
    // per unit shown, a held 80 passes (at least 75) and a held 70 does not.
    for (auto it = held_.lower_bound({item.image, 0}); it != held_.end() && it->first.first == item.image; ++it)
        if (float(it->first.second) >= kSizeSlack * shown) return it->first;
    return best;
}

std::string PictureSizes::fileFor(const DrawItem& item) {
    const Key key = sizeShown(item);
    auto it = held_.find(key);
    if (it == held_.end()) {
        const ImageInfo& info = ImageLibrary::instance().find(item.image);
        std::string file = info.placeholder ? std::string() : info.sizeFor(float(key.second)).file;
        if (file.empty() && !info.placeholder)
            Log::warning("picture \"" + item.image + "\" names no file; showing a placeholder");
        it = held_.emplace(key, Held{std::move(file)}).first;
    }
    it->second.lastUsed = frame_;
    return it->second.file;
}

std::vector<std::string> PictureSizes::endFrame(const std::string& scene) {
    const bool sceneChanged = scene != scene_;
    scene_ = scene;
    std::vector<std::string> gone;
    for (auto first = held_.begin(); first != held_.end();) {
        auto last = first;
        bool shown = false;
        for (; last != held_.end() && last->first.first == first->first.first; ++last)
            shown |= last->second.lastUsed == frame_;
        for (auto it = first; it != last;) {
            // An unused size goes when the scene changed or its picture was shown in another size;
            // a picture merely out of sight keeps its sizes until the scene changes.
            if (it->second.lastUsed == frame_ || !(sceneChanged || shown)) {
                ++it;
                continue;
            }
            // Placeholders have no file, so they are forgotten without being reported.
            if (!it->second.file.empty()) gone.push_back(it->second.file);
            it = held_.erase(it);
        }
        first = last;
    }
    ++frame_;
    return gone;
}

std::vector<std::string> PictureSizes::allAt(float pixelsPerUnit, bool beside) {
    std::vector<std::string> files;
    for (const auto& [id, info] : ImageLibrary::instance().all()) {
        const std::string& file = info.sizeFor(pixelsPerUnit).file;
        if (!info.placeholder && !file.empty() && (beside || !info.beside)) files.push_back(file);
    }
    return files;
}

}  // namespace tt
