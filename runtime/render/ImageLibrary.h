#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "runtime/core/Math.h"

namespace tt {

// One size the build made of a picture: its PNG and how many of its pixels make a world unit.
struct ImageFile {
    int pixelsPerUnit = 0;
    std::string file;
};

// A picture whose art carries on past its edges: the picture holding that art ("<id>.around",
// shown only beside the game's frame) and the box it covers in the first picture's unit space (u right,
// v down from its top-left corner; the picture itself is 0..1 inside it).
struct ImageAround {
    std::string image;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

// What the build made of one picture: its PNGs (one per size, from the smallest; a picture given by
// one `file` has that as its only size, of 0 pixels per unit), its size in world units, its pivot
// (0..1 from left and bottom), whether it is opaque, and what carries it on past its edges.
struct ImageInfo {
    std::string file{};
    Vec2 size{1, 1};
    Vec2 pivot{0.5f, 0.5f};
    bool placeholder = false;
    bool opaque = false;
    std::vector<ImageFile> sizes{};
    std::optional<ImageAround> around{};
    bool beside = false;  // the art around another picture, shown only beside the frame

    // The smallest size with at least `pixelsPerUnit`, else the largest (no file when there is none).
    const ImageFile& sizeFor(float pixelsPerUnit) const;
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
    void add(const std::string& id, ImageInfo info);
    const std::map<std::string, ImageInfo>& all() const { return images_; }

private:
    std::string root_;
    std::map<std::string, ImageInfo> images_;
};

}  // namespace tt
