#pragma once
#include <string>
#include <vector>

#include "runtime/content/ComponentRegistry.h"
#include "runtime/content/ContentPlace.h"
#include "runtime/core/Scene.h"

namespace tt {

// Collects the object references of a scene file while it is read and resolves them once every
// object exists. A reference is:
//   "name"      the first object of that name, depth-first in scene order (inactive ones too);
//   "a/b/c"     a path from a root named "a"; "#N" as a segment is the child at index N
//               (as the first segment: the root at index N);
//   "./b", "../b", "."  a path from the object holding the component ("." is that object);
//   "" or null  no object.
class ObjectReferences : public ReferenceResolver {
public:
    // The field whose value is being read, so requests know where they came from.
    void setContext(GameObject* holder, const Component* component, const std::string& field, ContentPlace at);
    void later(const std::string& path, Fixup fixup) override;
    // Drops what an earlier value of the field asked for, so a patched value replaces it.
    void forget(const Component* component, const std::string& field);
    // Fills every requested reference; each that does not resolve adds a problem.
    void resolve(const Scene& scene, std::vector<std::string>& problems);

private:
    struct Request {
        std::string path;
        Fixup fixup;
        GameObject* holder;
        const Component* component;
        std::string field;
        ContentPlace at;
    };
    Request current_{};
    std::vector<Request> requests_;
};

}  // namespace tt
