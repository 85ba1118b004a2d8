#pragma once
#include <string>
#include <vector>

#include "runtime/core/Component.h"
#include "runtime/core/Math.h"

namespace tt {

// A picture drawn at its object's transform, ordered by sorting layer, then sorting order, then scene order.
class Sprite : public Component {
public:
    std::string image;  // picture id in the art manifest; empty draws nothing
    Color color;
    std::string sortingLayer = "Default";
    int sortingOrder = 0;
    // Optional list of pictures the sprite can switch between by number (tap buttons, animation frames).
    std::vector<std::string> frames;

    Color getColor() const { return color; }
    void setColor(Color c) { color = c; }
    // The sprite's rectangle in its object's local space (pivot at the origin).
    Bounds localBounds() const;
    // Axis-aligned world bounds of the transformed rectangle.
    Bounds worldBounds() const;
    // Number of a picture in `frames`, or -1 when it is not there (empty names give -1 too).
    int frameIndex(const std::string& name) const;
    void showFrame(int index);

protected:
    void attach() override;
    void detach() override;
};

}  // namespace tt
