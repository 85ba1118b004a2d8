/*
 * Keeps the fill amount within range and turns the fill method's JSON name into its enum value.
 */
#include "runtime/ui/UIImage.h"

#include <algorithm>

namespace tt {

void UIImage::setFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

std::optional<std::string> FieldCodec<FillMethod>::read(const nlohmann::json& j, FillMethod& out, ReferenceResolver&) {
    // A value that is not a string becomes empty, matches no name and ends in the error, leaving
    // `out` unchanged.
    const std::string name = j.is_string() ? j.get<std::string>() : "";
    if (name == "none")
        out = FillMethod::None;
    else if (name == "horizontal")
        out = FillMethod::Horizontal;
    else if (name == "vertical")
        out = FillMethod::Vertical;
    else
        return "expected \"none\", \"horizontal\" or \"vertical\"";
    return std::nullopt;
}

}  // namespace tt
