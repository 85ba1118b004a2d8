/*
 * Turns a press and a release into messages to other objects. A pointer down arms the button, and
 * release() decides from the world point whether that press counts as a click; click() then sends
 * the entries in order. The codec at the end fills such entries from scene JSON.
 */
#include "runtime/ui/UIButton.h"

#include "runtime/core/GameObject.h"
#include "runtime/core/Log.h"
#include "runtime/input/PointerRouter.h"
#include "runtime/physics/Collider.h"
#include "runtime/ui/UIImage.h"

namespace tt {

void UIButton::start() {
    if (gameObject().get<Collider>()) return;
    auto& box = gameObject().add<BoxCollider>();
    // Without an image the new box keeps its default size.
    if (auto* image = gameObject().get<UIImage>()) box.setSize({image->size.x, image->size.y, 0.2f});
}

void UIButton::click() {
    for (const ClickEntry& e : onClick) {
        // An entry without a target is logged and skipped, so the ones after it still run.
        if (!e.target) {
            Log::warning("button \"" + gameObject().path() + "\": handler \"" + e.handler + "\" has no target");
            continue;
        }
        e.target->send(e.handler, e.arg);
    }
}

void UIButton::onPointerDown() { pressed_ = interactable; }

void UIButton::onPointerUp() { release(PointerRouter::get().pointerWorldPoint()); }

void UIButton::release(Vec3 worldPoint) {
    Collider* collider = gameObject().get<Collider>();
    bool over = collider && collider->inWorld() && collider->worldBounds().containsXY(worldPoint);
    // Interactable is tested again, so a button switched off during the press does not click.
    bool clicked = pressed_ && interactable && over;
    // Cleared before click(), so handlers see the press as finished and one press clicks at most
    // once.
    pressed_ = false;
    if (clicked) click();
}

std::optional<std::string> FieldCodec<ClickEntry>::read(const nlohmann::json& j, ClickEntry& out, ReferenceResolver& r) {
    if (!j.is_object()) return "expected {\"target\": ..., \"handler\": ..., \"arg\": ...}";
    if (!j.contains("handler") || !j["handler"].is_string() || j["handler"].get<std::string>().empty())
        return "\"handler\": expected a handler name";
    out.handler = j["handler"].get<std::string>();
    // A missing target is passed on as JSON null, leaving the reference codec to decide whether
    // that is an error.
    if (auto err = FieldCodec<GameObject*>::read(j.value("target", nlohmann::json()), out.target, r))
        return "\"target\": " + *err;
    if (j.contains("arg")) {
        int arg = 0;
        if (auto err = FieldCodec<int>::read(j["arg"], arg, r)) return "\"arg\": " + *err;
        out.arg = arg;
    }
    return std::nullopt;
}

}  // namespace tt
