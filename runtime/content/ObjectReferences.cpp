/*
 * Resolves references between scene objects in two phases. While the file is read, setContext()
 * notes which field is being filled and later() stores a request carrying that context; forget()
 * withdraws requests whose field gets a new value. Once the tree is complete, resolve() builds a
 * SceneLookup, finds each target and hands it to the stored fixup, which writes the field. Paths
 * are cut into segments and followed one step at a time.
 */
#include "runtime/content/ObjectReferences.h"

#include <cstdlib>
#include <unordered_map>

namespace tt {
namespace {

// An empty path still gives one empty segment, so callers may read segs[0] unchecked.
std::vector<std::string> segments(const std::string& path) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        std::size_t slash = path.find('/', start);
        out.push_back(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) return out;
        start = slash + 1;
    }
}

// "#N" → N; -1 when the segment is not a child index.
int childIndex(const std::string& seg) {
    // A lone "#" or a tail such as "#1x" is no index and is then treated as a name.
    if (seg.size() < 2 || seg[0] != '#') return -1;
    char* end = nullptr;
    long n = std::strtol(seg.c_str() + 1, &end, 10);
    return *end == '\0' && n >= 0 ? static_cast<int>(n) : -1;
}

GameObject* step(GameObject* from, const std::string& seg) {
    if (seg == ".") return from;
    if (seg == "..") return from->parent();
    int index = childIndex(seg);
    if (index >= 0) return from->child(index);
    for (auto& ch : from->children())
        if (ch->name == seg) return ch.get();
    return nullptr;
}

GameObject* walk(GameObject* from, const std::vector<std::string>& segs, std::size_t first) {
    for (std::size_t i = first; from && i < segs.size(); ++i) from = step(from, segs[i]);
    return from;
}

// Name and root lookups built once per scene, so resolving stays linear in the number of references.
class SceneLookup {
public:
    explicit SceneLookup(const Scene& scene) : scene_(scene) {
        // emplace keeps the entry already there, so among objects with equal names the first one
        // visited wins.
        scene.forEach([this](GameObject& o) { byName_.emplace(o.name, &o); });
    }

    GameObject* find(const std::string& path, GameObject* holder) const {
        std::vector<std::string> segs = segments(path);
        if (segs[0] == "." || segs[0] == "..") return walk(holder, segs, 0);
        if (segs.size() == 1 && childIndex(segs[0]) < 0) {
            auto it = byName_.find(path);
            return it == byName_.end() ? nullptr : it->second;
        }
        int rootIndex = childIndex(segs[0]);
        if (rootIndex >= 0)
            return rootIndex < static_cast<int>(scene_.roots().size())
                       ? walk(scene_.roots()[static_cast<std::size_t>(rootIndex)].get(), segs, 1)
                       : nullptr;
        // Roots may share a name: with two roots "room", "room/door" falls through to the second
        // when the first has no "door".
        for (auto& root : scene_.roots())
            if (root->name == segs[0])
                if (GameObject* found = walk(root.get(), segs, 1)) return found;
        return nullptr;
    }

private:
    const Scene& scene_;
    std::unordered_map<std::string, GameObject*> byName_;
};

std::string notFound(const std::string& path, const GameObject* holder) {
    if (path.find('/') == std::string::npos && path[0] != '.' && path[0] != '#')
        return "no object named \"" + path + "\" in the scene";
    if (path[0] == '.') return "no object at \"" + path + "\" from \"" + holder->path() + "\"";
    return "no object at \"" + path + "\" in the scene";
}

}  // namespace

void ObjectReferences::setContext(GameObject* holder, const Component* component, const std::string& field,
                                  ContentPlace at) {
    current_.holder = holder;
    current_.component = component;
    current_.field = field;
    current_.at = std::move(at);
}

// An empty path makes no request, so nothing touches the field at resolve time.
void ObjectReferences::later(const std::string& path, Fixup fixup) {
    if (path.empty()) return;
    Request r = current_;
    r.path = path;
    r.fixup = std::move(fixup);
    requests_.push_back(std::move(r));
}

void ObjectReferences::forget(const Component* component, const std::string& field) {
    std::erase_if(requests_, [&](const Request& r) { return r.component == component && r.field == field; });
}

void ObjectReferences::resolve(const Scene& scene, std::vector<std::string>& problems) {
    SceneLookup lookup(scene);
    // A fixup must not call later(), because growing requests_ would invalidate this loop.
    for (Request& r : requests_) {
        GameObject* target = lookup.find(r.path, r.holder);
        if (!target) {
            problems.push_back(r.at.describe(notFound(r.path, r.holder)));
            continue;
        }
        // A fixup may refuse the object it is given; that is reported at the place of the field.
        if (auto err = r.fixup(target)) problems.push_back(r.at.describe(*err));
    }
    requests_.clear();
}

}  // namespace tt
