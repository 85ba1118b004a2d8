#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tt {

// One content file on disk and the name problems give it (its path from its root's folder).
struct ContentFile {
    std::filesystem::path path;
    std::string label;
};

// The scene files and pieces found under a list of content roots.
// A scene file is a "*.json" holding an object with "scene" or "objects" (or any file that is not
// valid JSON, so the fault gets reported); it is named after the file. A piece is "<name>.piece.json"
// with the id "<folder>/<name>", the folder being the one that holds its "pieces/" folder
// (or its own folder when it lies elsewhere).
class ContentIndex {
public:
    explicit ContentIndex(const std::vector<std::filesystem::path>& roots);

    // Every scene name, duplicates included, sorted.
    std::vector<std::string> sceneNames() const;
    bool hasScene(const std::string& name) const { return scenes_.count(name) != 0; }
    // The scene's file; nullptr when no file or more than one file has the name.
    const ContentFile* scene(const std::string& name) const;
    const ContentFile* piece(const std::string& id) const;
    // What is wrong with a scene name or piece id itself (several files claim it).
    std::optional<std::string> sceneProblem(const std::string& name) const;
    std::optional<std::string> pieceProblem(const std::string& id) const;
    // Everything wrong found while scanning: missing roots, duplicate scene names and piece ids.
    const std::vector<std::string>& problems() const { return problems_; }
    // The valid JSON file left out as not a scene that bears this name, if there is one.
    const ContentFile* notAScene(const std::string& name) const;

private:
    void scan(const std::filesystem::path& root);
    void addFile(const std::filesystem::path& file, const std::string& label);

    std::map<std::string, std::vector<ContentFile>> scenes_;
    std::map<std::string, std::vector<ContentFile>> pieces_;
    std::map<std::string, ContentFile> others_;
    std::vector<std::string> problems_;
};

}  // namespace tt
