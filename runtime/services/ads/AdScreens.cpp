/*
 * Builds the simulated ad screens as trees of coloured rectangles and centred labels, each under
 * its own canvas root. Small helpers do the work: canvasRoot() makes the root, rect() and label()
 * add the visible parts, and button() adds a collider and a click that goes to the root. A smaller
 * z is nearer the camera, so the z offsets decide what lies in front. The caller gets the root
 * back and has to activate it.
 */
#include "runtime/services/ads/AdScreens.h"

#include <algorithm>

#include "runtime/core/Scene.h"
#include "runtime/physics/Collider.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/HoldGate.h"
#include "runtime/ui/UIButton.h"
#include "runtime/ui/UIImage.h"
#include "runtime/ui/UIText.h"

namespace tt::ads {
namespace {

constexpr Color kInk{0.231f, 0.165f, 0.247f, 1};
constexpr Color kShade{0.231f, 0.165f, 0.247f, 0.75f};
constexpr Color kCream{1, 0.965f, 0.898f, 1};
constexpr Color kTomato{0.949f, 0.392f, 0.353f, 1};
constexpr Color kLeaf{0.424f, 0.773f, 0.318f, 1};
constexpr Color kSun{1, 0.824f, 0.247f, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr float kHalfHeight = 5;  // of the view, in canvas units

GameObject& canvasRoot(Scene& scene, const std::string& name, float z) {
    GameObject& root = scene.create(name);
    // Switched off before components and children are added, so a half-built screen is never
    // active.
    root.setActive(false);
    root.setLocalPosition({0, 0, z});
    root.add<Canvas>();
    root.add<Behaviour>();  // holds the handlers the buttons send
    return root;
}

GameObject& rect(GameObject& parent, const std::string& name, Vec3 at, Vec2 size, Color color) {
    GameObject& o = parent.createChild(name);
    o.setLocalPosition(at);
    auto& image = o.add<UIImage>();
    image.size = size;
    image.color = color;
    return o;
}

UIText& label(GameObject& parent, const std::string& name, const std::string& text, float fontSize, Vec2 box, Color color) {
    GameObject& o = parent.createChild(name);
    // A small step towards the camera keeps the text in front of its parent's rectangle. Callers
    // that move a label keep the same z.
    o.setLocalPosition({0, 0, -0.05f});
    auto& t = o.add<UIText>();
    t.setText(text);
    t.fontSize = fontSize;
    t.size = box;
    t.align = TextAlign::Center;
    t.color = color;
    return t;
}

// A shade over the whole view that takes every touch meant for the game underneath.
void shade(GameObject& root) {
    // The view is 10 units high, so 40 by 20 covers it up to an aspect of 4.
    GameObject& s = rect(root, "shade", {}, {40, 20}, kShade);
    s.add<BoxCollider>().setSize({40, 20, 0.2f});
}

void button(GameObject& root, const std::string& name, const std::string& text, Vec3 at, Vec2 size, Color color) {
    GameObject& b = rect(root, name, at, size, color);
    b.add<BoxCollider>().setSize({size.x, size.y, 0.2f});
    // The object's name is also the message: the button "yes" sends "yes" to the root. The button
    // is a descendant of that root, which it points to.
    b.add<UIButton>().onClick = {{&root, name, std::nullopt}};
    label(b, "label", text, size.y * 0.55f, size, kWhite);
}

// In front of the question: only a grown-up who holds the button for 3 seconds gets to answer it.
void grownUpGate(GameObject& root) {
    GameObject& gate = root.createChild("gate");
    // Inactive in its own right, so it has to be switched on separately from the dialog's root.
    gate.setActive(false);
    gate.setLocalPosition({0, 0, -0.5f});
    // The gate stands at z -0.5 and the answer buttons at -0.3, so this shade's collider lies in
    // front of them.
    shade(gate);
    GameObject& card = rect(gate, "card", {0, 0, -0.1f}, {11, 6.4f}, kCream);
    label(card, "how", "Grown-ups: press and hold the button for 3 seconds", 0.5f, {10, 1.6f}, kInk)
        .gameObject()
        .setLocalPosition({0, 1.6f, -0.05f});
    GameObject& bar = rect(gate, "bar", {0, 0.1f, -0.2f}, {6, 0.4f}, kShade);
    GameObject& fill = rect(bar, "fill", {0, 0, -0.01f}, {6, 0.4f}, kLeaf);
    fill.get<UIImage>()->fillMethod = FillMethod::Horizontal;
    GameObject& hold = rect(gate, "hold", {0, -1.6f, -0.3f}, {3.6f, 1.6f}, kLeaf);
    // There is a collider but no UIButton here, so holding sends no click to the root; HoldGate is
    // given the object instead.
    hold.add<BoxCollider>().setSize({3.6f, 1.6f, 0.2f});
    label(hold, "label", "Hold", 0.88f, {3.6f, 1.6f}, kWhite);
    auto& holdGate = gate.add<HoldGate>();
    holdGate.button = &hold;
    holdGate.fill = fill.get<UIImage>();
}

}  // namespace

GameObject& buildAdCard(Scene& scene) {
    GameObject& root = canvasRoot(scene, "simulated ad", -5);
    shade(root);
    GameObject& card = rect(root, "card", {0, 0, -0.1f}, {10, 6}, kCream);
    label(card, "label", "Ad", 0.9f, {9, 1.2f}, kInk).gameObject().setLocalPosition({0, 1.9f, -0.05f});
    label(card, "text", "", 0.45f, {8.6f, 2.6f}, kInk).gameObject().setLocalPosition({0, -0.5f, -0.05f});
    // Placed relative to the root, not the card. The card's corner is at {5, 3} and the button
    // reaches {5.5, 3.5}, so it sticks out by half a unit.
    button(root, "close", "X", {4.7f, 2.7f, -0.3f}, {1.6f, 1.6f}, kTomato);
    return root;
}

GameObject& buildConsentDialog(Scene& scene) {
    // At z -6 the question stands in front of an ad card at -5 and a banner at -4.
    GameObject& root = canvasRoot(scene, "simulated consent", -6);
    shade(root);
    GameObject& panel = rect(root, "panel", {0, 0, -0.1f}, {11, 6.4f}, kCream);
    label(panel, "question", "Grown-ups: may this game show ads?", 0.6f, {10, 2}, kInk)
        .gameObject()
        .setLocalPosition({0, 1.3f, -0.05f});
    // The centres are 4.8 apart and each button is 3.6 wide, which leaves a gap of 1.2 between the
    // two answers.
    button(root, "yes", "Yes", {-2.4f, -1.5f, -0.3f}, {3.6f, 1.6f}, kLeaf);
    button(root, "no", "No", {2.4f, -1.5f, -0.3f}, {3.6f, 1.6f}, kTomato);
    grownUpGate(root);
    return root;
}

GameObject& buildBannerStrip(Scene& scene, AdSize size, AdPosition position, float viewAspect) {
    const float halfWidth = kHalfHeight * viewAspect;
    // One unit stands for 100 banner pixels: 320 x 50 becomes 3.2 x 0.5, and 300 x 250 becomes 3 x
    // 2.5. The smart banner takes the view's full width instead.
    Vec2 box = size == AdSize::MediumRectangle ? Vec2{3, 2.5f}
               : size == AdSize::SmartBanner   ? Vec2{halfWidth * 2, 0.5f}
                                               : Vec2{3.2f, 0.5f};
    // These are centres that keep the strip inside the view; negating them gives the opposite
    // edge. With an aspect of 2 a standard banner has top 4.75 and left -8.4. A smart banner has
    // left 0, so its corner positions equal Top and Bottom.
    const float top = kHalfHeight - box.y / 2, left = -halfWidth + box.x / 2;
    Vec3 at;
    switch (position) {
        case AdPosition::Top: at = {0, top, 0}; break;
        case AdPosition::Bottom: at = {0, -top, 0}; break;
        case AdPosition::TopLeft: at = {left, top, 0}; break;
        case AdPosition::TopRight: at = {-left, top, 0}; break;
        case AdPosition::BottomLeft: at = {left, -top, 0}; break;
        case AdPosition::BottomRight: at = {-left, -top, 0}; break;
        case AdPosition::Center: at = {}; break;
    }
    const char* name = size == AdSize::MediumRectangle ? "simulated medium rectangle"
                       : size == AdSize::SmartBanner ? "simulated smart banner"
                                                     : "simulated banner";
    GameObject& root = canvasRoot(scene, name, -4);
    GameObject& strip = rect(root, "strip", at, box, kSun);
    // The text shrinks with a low strip: a height of 0.5 gives 0.3, while the medium rectangle
    // would give 1.5 and is held at 0.35.
    label(strip, "label", "Ad", std::min(0.35f, box.y * 0.6f), box, kInk);
    return root;
}

}  // namespace tt::ads
