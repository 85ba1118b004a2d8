#pragma once
#include <string>

#include "runtime/content/ComponentRegistry.h"
#include "runtime/core/Component.h"
#include "runtime/core/Math.h"
#include "runtime/render/DrawList.h"

namespace tt {

using TextAlign = DrawItem::Align;

// UI text under a canvas. Its box (`size`, centred on the object) gives the wrap width; the lines are
// placed across the box by `align` and centred in it vertically. Text is drawn upright and unmirrored.
// The text is English and is shown in the player's language (its catalogue entry) unless
// `translate` is off: names that stay as they are, and lines typed already translated.
class UIText : public Component {
public:
    Color color;
    float fontSize = 0.5f;  // letter height in world units
    TextAlign align = TextAlign::Left;
    Vec2 size;  // box in world units; a width of 0 never wraps
    bool translate = true;

    const std::string& text() const { return text_; }
    const std::string& shownText() const;
    void setText(std::string t) { text_ = std::move(t); }
    void appendText(const std::string& more) { text_ += more; }
    Color getColor() const { return color; }
    void setColor(Color c) { color = c; }

private:
    std::string text_;
};

template <>
struct FieldCodec<TextAlign> {
    // "left", "center" or "right".
    static std::optional<std::string> read(const nlohmann::json& j, TextAlign& out, ReferenceResolver&);
};

}  // namespace tt
