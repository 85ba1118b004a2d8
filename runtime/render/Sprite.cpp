/*
 * Works out a sprite's rectangle from its picture's size and pivot, switches pictures by frame
 * number, and keeps the sprite in the engine's roster between attach() and detach().
 */
#include "runtime/render/Sprite.h"

#include "runtime/core/Engine.h"
#include "runtime/render/ImageLibrary.h"

namespace tt {

Bounds Sprite::localBounds() const {
    if (image.empty()) return {};
    const ImageInfo& info = ImageLibrary::instance().find(image);
    // A size of {2, 4} with the pivot at {0.5, 0.5} runs from {-1, -2} to {1, 2}.
    Vec3 min{-info.pivot.x * info.size.x, -info.pivot.y * info.size.y, 0};
    return {min, min + Vec3{info.size.x, info.size.y, 0}};
}

Bounds Sprite::worldBounds() const {
    Bounds local = localBounds();
    Mat4 m = gameObject().localToWorld();
    Vec3 corners[4] = {local.min, {local.max.x, local.min.y, 0}, {local.min.x, local.max.y, 0}, local.max};
    // The box starts at a real corner; starting at zero would stretch it to the world origin. All
    // four corners count, since a rotation can make any of them the outermost.
    Vec3 p = m.transformPoint(corners[0]);
    Bounds b{p, p};
    for (const Vec3& c : corners) {
        Vec3 w = m.transformPoint(c);
        b.min = {std::min(b.min.x, w.x), std::min(b.min.y, w.y), std::min(b.min.z, w.z)};
        b.max = {std::max(b.max.x, w.x), std::max(b.max.y, w.y), std::max(b.max.z, w.z)};
    }
    return b;
}

int Sprite::frameIndex(const std::string& name) const {
    if (name.empty()) return -1;
    for (std::size_t i = 0; i < frames.size(); ++i)
        if (frames[i] == name) return static_cast<int>(i);
    return -1;
}

void Sprite::showFrame(int index) {
    // Any number outside the list, such as the -1 from frameIndex(), keeps the current picture.
    if (index >= 0 && index < static_cast<int>(frames.size())) image = frames[static_cast<std::size_t>(index)];
}

void Sprite::attach() {
    Component::attach();
    engine().roster<Sprite>().add(this);
}

void Sprite::detach() {
    engine().roster<Sprite>().remove(this);
    Component::detach();
}

}  // namespace tt
