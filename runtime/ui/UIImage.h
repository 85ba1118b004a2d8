#pragma once
#include <string>

#include "runtime/content/ComponentRegistry.h"
#include "runtime/core/Component.h"
#include "runtime/core/Math.h"

namespace tt {

// How much of an image shows: none (all of it), horizontal (from the left), vertical (from the bottom).
enum class FillMethod { None, Horizontal, Vertical };

// A picture or a plain coloured rectangle under a canvas, `size` world units, centred on its object.
class UIImage : public Component {
public:
    std::string image;  // picture id in the art manifest; empty draws a plain rectangle of `color`
    Color color;
    FillMethod fillMethod = FillMethod::None;
    Vec2 size{1, 1};

    Color getColor() const { return color; }
    void setColor(Color c) { color = c; }
    float getFillAmount() const { return fillAmount_; }
    // Clamped to 0..1; ignored while the fill method is none.
    void setFillAmount(float amount);

private:
    float fillAmount_ = 1;
};

template <>
struct FieldCodec<FillMethod> {
    // "none", "horizontal" or "vertical".
    static std::optional<std::string> read(const nlohmann::json& j, FillMethod& out, ReferenceResolver&);
};

}  // namespace tt
