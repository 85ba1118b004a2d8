/*
 * Picks the text to show, translated or as stored, and reads the alignment name from JSON.
 */
#include "runtime/ui/UIText.h"

#include "runtime/text/Language.h"

namespace tt {

// With `translate` off the reference points at the member itself, so a later setText() or
// appendText() changes what it shows.
const std::string& UIText::shownText() const { return translate ? text::translate(text_) : text_; }

std::optional<std::string> FieldCodec<TextAlign>::read(const nlohmann::json& j, TextAlign& out, ReferenceResolver&) {
    const std::string name = j.is_string() ? j.get<std::string>() : "";
    if (name == "left")
        out = TextAlign::Left;
    else if (name == "center")
        out = TextAlign::Center;
    else if (name == "right")
        out = TextAlign::Right;
    else
        return "expected \"left\", \"center\" or \"right\"";
    return std::nullopt;
}

}  // namespace tt
