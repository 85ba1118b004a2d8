#pragma once
#include <set>
#include <string>
#include <vector>

#include "runtime/content/ComponentRegistry.h"
#include "runtime/core/Scene.h"

namespace tt {

// Proves a built scene supplies what its behaviours look up by name, scene by scene, and at the end
// that the objects kept from earlier scenes exist in some scene.
class NameCheck {
public:
    explicit NameCheck(const ComponentRegistry& registry) : registry_(registry) {}
    // Adds "FILE: OBJECT PATH: no object \"x\" (Owner looks it up)" and
    // "FILE: OBJECT PATH: no handler \"h\" on \"target\" (TapButton calls it)" problems.
    void scene(const Scene& scene, const std::string& file, std::vector<std::string>& problems);
    // The names of Scope::AnyScene that no checked scene holds.
    void finish(std::vector<std::string>& problems) const;

private:
    void declared(const Names& names, const GameObject& carrier, const Scene& scene, const std::string& file,
                  std::vector<std::string>& problems);
    void handlers(const ComponentType& type, const Component& c, const std::string& file,
                  std::vector<std::string>& problems) const;

    const ComponentRegistry& registry_;
    std::set<const DeclaredName*> anyWanted_;
    std::set<const DeclaredName*> anyFound_;
};

}  // namespace tt
