/*
 * Connects the UI to the engine and to scene files: one function adds the canvas system, the other
 * tells the registry which component names and fields scenes may use.
 */
#include "runtime/ui/UiModule.h"

#include "runtime/ui/Canvas.h"
#include "runtime/ui/HoldGate.h"
#include "runtime/ui/UIButton.h"
#include "runtime/ui/UIImage.h"
#include "runtime/ui/UIText.h"

namespace tt {

void installUi(Engine& engine) {
    // The check lets this be called repeatedly on one engine without a second system moving the
    // canvases again.
    if (!engine.system<CanvasSystem>()) engine.addSystem(Phase::Input, std::make_unique<CanvasSystem>());
}

void registerUiTypes(ComponentRegistry& registry) {
    registry.add<Canvas>("Canvas").field("referenceSize", &Canvas::referenceSize);
    // Text is set through a setter because its member is private. `translate` is not registered
    // here, so it starts at its default, true.
    registry.add<UIText>("UIText")
        .property<std::string>("text", [](UIText& t, const std::string& s) { t.setText(s); })
        .field("color", &UIText::color)
        .field("fontSize", &UIText::fontSize)
        .field("align", &UIText::align)
        .field("size", &UIText::size);
    // The fill amount also goes through its setter, so a scene value of 1.5 is stored as 1.
    registry.add<UIImage>("UIImage")
        .field("image", &UIImage::image)
        .field("color", &UIImage::color)
        .property<float>("fillAmount", [](UIImage& i, const float& f) { i.setFillAmount(f); })
        .field("fillMethod", &UIImage::fillMethod)
        .field("size", &UIImage::size);
    registry.add<HoldGate>("HoldGate")
        .field("button", &HoldGate::button)
        .field("fill", &HoldGate::fill)
        .field("holdSeconds", &HoldGate::holdSeconds);
    registry.add<UIButton>("UIButton").field("onClick", &UIButton::onClick).field("interactable", &UIButton::interactable);
}

}  // namespace tt
