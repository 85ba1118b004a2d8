#pragma once
#include <map>
#include <string>

#include "runtime/core/Math.h"

namespace tt {

// What the build made of one picture: its PNG, its size in world units and its pivot (0..1 from left and bottom).
struct ImageInfo {
    std::string file{};
    Vec2 size{1, 1};
    Vec2 pivot{0.5f, 0.5f};
    bool placeholder = false;
};

// The pictures listed in the art manifest, by id ("kitchen/fridge").
class ImageLibrary {
public:
    static ImageLibrary& instance();
    // Reads <assetRoot>/art/manifest.json; a missing or broken manifest is one warning.
    void load(const std::string& assetRoot);
    const std::string& assetRoot() const { return root_; }
    // An unknown id is warned about once and answered with a 1x1 placeholder.
    const ImageInfo& find(const std::string& id);
    bool has(const std::string& id) const { return images_.count(id) != 0; }
    void add(const std::string& id, ImageInfo info) { images_[id] = std::move(info); }

private:
    std::string root_;
    std::map<std::string, ImageInfo> images_;
};

}  // namespace tt
