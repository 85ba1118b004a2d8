/*
 * Loads the scenes under the content roots one by one and measures their UI texts against their
 * boxes in picture pixels. The catalogues are read once; then, per scene, a camera is picked, the
 * object tree is walked, and each text is measured in English and in every language that
 * translates it. Problems gather in one list that Fit holds by reference, so they are logged
 * together at the end and their number is the result.
 */
#include "runtime/ui/TextFitCheck.h"

#include <cmath>
#include <cstdio>
#include <map>

#include "runtime/content/ContentIndex.h"
#include "runtime/content/SceneLoader.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"
#include "runtime/core/Scene.h"
#include "runtime/filesystem/FileSystem.h"
#include "runtime/render/Camera.h"
#include "runtime/text/Catalogue.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/UIText.h"

namespace tt {
namespace {

using Catalogues = std::map<std::string, text::Catalogue>;

// A file that can't be read or parsed is left out without a message, so its language is not
// checked. The key is the file's stem: "de.mo" gives "de".
Catalogues readCatalogues(const std::string& folder) {
    Catalogues out;
    for (const files::Path& file : files::listFolder(folder).files) {
        if (file.extension() != ".mo") continue;
        std::string error;
        std::optional<std::string> bytes = files::read(file, &error);
        std::optional<text::Catalogue> c = bytes ? text::Catalogue::fromMo(*bytes, error) : std::nullopt;
        if (c) out.emplace(file.stem().string(), std::move(*c));
    }
    return out;
}

// Goes through the tree depth first. The first camera met is kept until one tagged MainCamera
// replaces it; with several tagged ones the last wins. Passing `found` in lets the caller carry
// the choice from one root to the next.
const Camera* sceneCamera(const GameObject& o, const Camera* found = nullptr) {
    if (const Camera* c = o.get<Camera>(); c && (!found || o.tag == "MainCamera")) found = c;
    for (const auto& child : o.children()) found = sceneCamera(*child, found);
    return found;
}

std::string pathOf(const GameObject& o) {
    return o.parent() ? pathOf(*o.parent()) + "/" + o.name : o.name;
}

// A negative scale mirrors without changing the size, so the sign is dropped.
float nonZero(float s) { return s == 0 ? 1 : std::abs(s); }

// Picture pixels per local unit of `o` across and up: its scales and its parents', a canvas
// zoomed onto the camera as it is when shown. Measured on the default screen, whatever window
// was open last, so the same content always gives the same answer.
Vec2 pixelsPerUnit(const GameObject& o, const Camera& camera) {
    // The orthographic size is half the view's height: with size 5, a screen 1000 pixels high
    // gives 1000 / 10 = 100 pixels per unit.
    Vec2 scale{Camera::kDefaultScreen.y / (2 * camera.orthographicSize), 0};
    scale.y = scale.x;
    const GameObject* topCanvas = nullptr;
    for (const GameObject* p = &o; p; p = p->parent()) {
        scale = {scale.x * nonZero(p->localScale().x), scale.y * nonZero(p->localScale().y)};
        // The walk goes upwards, so the last canvas assigned is the outermost one.
        if (p->get<Canvas>()) topCanvas = p;
    }
    const Canvas* canvas = topCanvas ? topCanvas->get<Canvas>() : nullptr;
    // Stands in for the zoom a shown canvas gets from the camera: a camera size of 10 over a
    // reference size of 5 doubles the scale, which cancels the halving above.
    if (canvas && canvas->referenceSize > 0) scale = scale * (camera.orthographicSize / canvas->referenceSize);
    return scale;
}

std::string size(float w, float h) {
    char text[48];
    std::snprintf(text, sizeof text, "%.0f x %.0f", w, h);
    return text;
}

struct Fit {
    text::TextLayout& layout;
    const Catalogues& catalogues;
    std::vector<std::string>& problems;

    void check(const std::string& where, const UIText& t, const std::string& key, Vec2 perUnit) {
        const float fontPixels = t.fontSize * perUnit.y;
        const float boxW = t.size.x * perUnit.x, boxH = t.size.y * perUnit.y;
        // The key is itself the English text. The list holds pointers, so the key and the
        // catalogues must outlive it.
        std::vector<std::pair<std::string, const std::string*>> shown{{"en", &key}};
        for (const auto& [code, catalogue] : catalogues)
            if (const std::string* text = catalogue.find(key)) shown.emplace_back(code, text);
        for (const auto& [code, text] : shown) {
            const text::BlockSize block = layout.measure(*text, fontPixels, boxW);
            // One pixel of slack on each side measure absorbs rounding: a box 200 wide accepts a
            // block of 201.
            if (block.width <= boxW + 1 && block.height <= boxH + 1) continue;
            problems.push_back(where + ": the " + code + " text \"" + *text + "\" needs " +
                               size(block.width, block.height) + " pixels; its box is " + size(boxW, boxH));
        }
    }

    void walk(const GameObject& o, const std::string& file, const std::string& scene, const Camera& camera,
              const ShownTexts& extra) {
        const UIText* t = o.get<UIText>();
        if (t && t->size.x > 0 && t->size.y > 0 && t->fontSize > 0) {
            const std::string where = file + ": " + pathOf(o);
            const Vec2 perUnit = pixelsPerUnit(o, camera);
            // An untranslated text's own words are skipped, but the extra lines typed into the
            // same object are still checked, whatever its `translate` says.
            if (t->translate && !t->text().empty()) check(where, *t, t->text(), perUnit);
            if (extra)
                for (const std::string& key : extra(scene, o.name)) check(where, *t, key, perUnit);
        }
        for (const auto& child : o.children()) walk(*child, file, scene, camera, extra);
    }
};

}  // namespace

int checkTextFit(const std::vector<std::filesystem::path>& roots, const std::string& localeFolder,
                 text::TextLayout& layout, const ShownTexts& shown, const ComponentRegistry& registry) {
    Engine throwaway;
    ContentIndex index(roots);
    const Catalogues catalogues = readCatalogues(localeFolder);
    std::vector<std::string> problems;
    Fit fit{layout, catalogues, problems};
    for (const std::string& name : index.sceneNames()) {
        if (index.sceneProblem(name)) continue;  // the content check reports it
        SceneLoad load = loadScene(index, registry, name);
        if (!load.scene) continue;
        const Camera* camera = nullptr;
        for (const auto& root : load.scene->roots()) camera = sceneCamera(*root, camera);
        if (!camera) continue;  // nothing of it is drawn
        for (const auto& root : load.scene->roots()) fit.walk(*root, index.scene(name)->label, name, *camera, shown);
    }
    for (const std::string& problem : problems) Log::error(problem);
    // The one added is English, which has no catalogue of its own here.
    Log::info("text fit: " + std::to_string(catalogues.size() + 1) + " languages, " +
              std::to_string(problems.size()) + " texts too big for their boxes");
    return static_cast<int>(problems.size());
}

}  // namespace tt
