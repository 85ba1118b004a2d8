#pragma once
#include "runtime/content/ComponentRegistry.h"
#include "runtime/core/Engine.h"

namespace tt {

// Adds the system that keeps canvases on the main camera (before pointers are routed).
void installUi(Engine& engine);
// "Canvas" (referenceSize), "UIText" (text, color, fontSize, align, size),
// "UIImage" (image, color, fillAmount, fillMethod, size), "UIButton" (onClick, interactable).
void registerUiTypes(ComponentRegistry& registry);

}  // namespace tt
