#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "runtime/content/ComponentRegistry.h"
#include "runtime/text/TextLayout.h"

namespace tt {

// English texts an object shows that its scene file does not hold (lines typed into it at run
// time), by scene and object name.
using ShownTexts = std::function<std::vector<std::string>(const std::string& scene, const std::string& object)>;

// Every UIText with a box in every scene under the roots, in English and in each catalogue of
// `localeFolder` (<code>.mo) that translates it, measured at the game's picture size: a text
// wider or taller than its box is a problem, logged through Log::error with the scene file, the
// object, the language and both sizes. A scale of 0 (a bubble yet to grow) counts as 1: text and
// box grow together. Gives how many problems there were.
int checkTextFit(const std::vector<std::filesystem::path>& roots, const std::string& localeFolder,
                 text::TextLayout& layout, const ShownTexts& shown = {},
                 const ComponentRegistry& registry = ComponentRegistry::instance());

}  // namespace tt
