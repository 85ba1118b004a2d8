#pragma once
#include <cstddef>
#include <memory>
#include <string>

namespace tt {

// A content file as problems name it, with the chain of includes that led into it.
struct SourceFile {
    std::string label;  // e.g. "game/rooms/kitchen/KitchenScene.json"
    std::string via;    // "game/rooms/kitchen/KitchenScene.json: /objects/4" for an included piece, else ""
};

// Where a value sits: a file and a JSON pointer into it ("/objects/3/children/0").
struct ContentPlace {
    std::shared_ptr<const SourceFile> file;
    std::string pointer;

    ContentPlace operator/(const std::string& key) const;
    ContentPlace operator/(std::size_t index) const;
    // "file: /pointer: problem (included from ...)".
    std::string describe(const std::string& problem) const;
    // "file: /pointer" plus the chain, as the `via` of a piece included here.
    std::string chain() const;
};

}  // namespace tt
