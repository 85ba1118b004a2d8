#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tt {

// What is wrong with a picture or sound file's bytes, or nothing when it is whole: empty, not of
// its kind, cut short, or with a damaged part.
std::optional<std::string> pngProblem(std::string_view bytes);
std::optional<std::string> oggProblem(std::string_view bytes);

// Opens every file the built asset tree holds for the game: each picture the art manifest lists and
// each sound of every language's sound manifest. Adds one problem per faulty file or manifest,
// naming it and what is wrong.
void checkAssetFiles(const std::filesystem::path& assetRoot, std::vector<std::string>& problems);

}  // namespace tt
