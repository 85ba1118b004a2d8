/*
 * Scans the content roots once, in the constructor, and sorts each JSON file into scenes, pieces
 * or others by its name and contents. Files are gathered in a list under their name, so a clash
 * between folders or roots shows as a list longer than one. The lookups then refuse such a name,
 * while the problem methods explain it. Nothing is added after construction, so the pointers
 * handed out stay good as long as the index lives.
 */
#include "runtime/content/ContentIndex.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "runtime/filesystem/FileSystem.h"

namespace tt {
namespace fs = std::filesystem;

namespace {
constexpr const char* kPieceSuffix = ".piece.json";

bool endsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Valid JSON that is not a scene (an art manifest, a settings list) is left out; broken JSON is kept.
bool looksLikeScene(const fs::path& file) {
    // A file that cannot be read counts as empty text, which does not parse, so it is kept as a
    // scene like broken JSON. The last argument makes parse return a discarded value instead of
    // throwing.
    nlohmann::json j = nlohmann::json::parse(files::read(file).value_or(""), nullptr, false);
    if (j.is_discarded()) return true;
    return j.is_object() && (j.contains("scene") || j.contains("objects"));
}

// "kitchen/pieces/cup.piece.json" and "kitchen/cup.piece.json" both give "kitchen/cup", so having
// both is a duplicate.
std::string pieceId(const fs::path& file, const std::string& fileName) {
    fs::path folder = file.parent_path();
    if (folder.filename() == "pieces") folder = folder.parent_path();
    std::string name = fileName.substr(0, fileName.size() - std::string(kPieceSuffix).size());
    return folder.filename().string() + "/" + name;
}

// Joins the labels as "a and b" or "a, b and c".
std::string both(const std::vector<ContentFile>& files) {
    std::string text;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (i) text += i + 1 == files.size() ? " and " : ", ";
        text += files[i].label;
    }
    return text;
}
}  // namespace

// Duplicates are looked for only after every root is scanned, since the clashing files may lie
// under different roots. The size test matches the one in the problem methods, so the optionals
// dereferenced here hold a text.
ContentIndex::ContentIndex(const std::vector<fs::path>& roots) {
    for (const fs::path& root : roots) scan(root);
    for (auto& [name, files] : scenes_)
        if (files.size() > 1) problems_.push_back(*sceneProblem(name));
    for (auto& [id, files] : pieces_)
        if (files.size() > 1) problems_.push_back(*pieceProblem(id));
}

void ContentIndex::scan(const fs::path& givenRoot) {
    fs::path root = files::absolute(givenRoot).lexically_normal();
    // A path ending in a slash has an empty filename; dropping the slash gives the labels below
    // their leading folder name.
    if (!root.has_filename()) root = root.parent_path();
    files::FolderListing listing = files::listFolder(root);
    if (!listing.exists) {
        problems_.push_back("content folder \"" + givenRoot.string() + "\" does not exist");
        return;
    }
    // A listing error is noted but does not end the scan: the files that were listed are still
    // added.
    if (!listing.error.empty())
        problems_.push_back("cannot read the content folder \"" + root.string() + "\": " + listing.error);
    // With the root "/data/game", the file "/data/game/rooms/Hall.json" gets the label
    // "game/rooms/Hall.json", with forward slashes on every platform.
    for (const fs::path& file : listing.files)
        if (file.extension() == ".json") addFile(file, (root.filename() / file.lexically_relative(root)).generic_string());
}

void ContentIndex::addFile(const fs::path& file, const std::string& label) {
    std::string fileName = file.filename().string();
    // Tested first, because a piece also ends in ".json" and could otherwise land among the
    // scenes. Of several non-scene files with one name, emplace keeps the first.
    if (endsWith(fileName, kPieceSuffix))
        pieces_[pieceId(file, fileName)].push_back({file, label});
    else if (looksLikeScene(file))
        scenes_[file.stem().string()].push_back({file, label});
    else
        others_.emplace(file.stem().string(), ContentFile{file, label});
}

const ContentFile* ContentIndex::notAScene(const std::string& name) const {
    auto it = others_.find(name);
    return it == others_.end() ? nullptr : &it->second;
}

// A name claimed by several files appears once, so callers must expect scene() to give nullptr for
// some of these.
std::vector<std::string> ContentIndex::sceneNames() const {
    std::vector<std::string> names;
    for (auto& [name, files] : scenes_) names.push_back(name);
    return names;
}

const ContentFile* ContentIndex::scene(const std::string& name) const {
    auto it = scenes_.find(name);
    return it == scenes_.end() || it->second.size() != 1 ? nullptr : &it->second.front();
}

const ContentFile* ContentIndex::piece(const std::string& id) const {
    auto it = pieces_.find(id);
    return it == pieces_.end() || it->second.size() != 1 ? nullptr : &it->second.front();
}

std::optional<std::string> ContentIndex::sceneProblem(const std::string& name) const {
    auto it = scenes_.find(name);
    if (it == scenes_.end() || it->second.size() < 2) return std::nullopt;
    return "duplicate scene name \"" + name + "\": " + both(it->second);
}

std::optional<std::string> ContentIndex::pieceProblem(const std::string& id) const {
    auto it = pieces_.find(id);
    if (it == pieces_.end() || it->second.size() < 2) return std::nullopt;
    return "duplicate piece id \"" + id + "\": " + both(it->second);
}

}  // namespace tt
