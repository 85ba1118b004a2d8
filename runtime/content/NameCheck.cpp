/*
 * Checks built scenes against the names their component types declare and the handler calls their
 * components will make, adding a problem text for each miss. scene() judges names that must be in
 * the scene at once, but only collects those of Scope::AnyScene, in one set of wanted and one of
 * found names that last across calls. finish() reports what was wanted and never found, so it must
 * run after the last scene().
 */
#include "runtime/content/NameCheck.h"

namespace tt {
namespace {
// The first component whose type declares the handler decides, so its number range is the one the
// call is tested against. Components of unregistered types, or of types without names, are passed
// over.
const Handler* declaredHandler(const ComponentRegistry& registry, const GameObject& target, const std::string& handler) {
    for (const auto& c : target.components()) {
        const ComponentType* type = registry.typeOf(*c);
        if (const Handler* h = type && type->names ? type->names->handler(handler) : nullptr) return h;
    }
    return nullptr;
}

std::string looksUp(const Names& names) { return std::string(" (") + names.owner() + " looks it up)"; }
}  // namespace

void NameCheck::scene(const Scene& scene, const std::string& file, std::vector<std::string>& problems) {
    // Goes through the declared names of all types, not just those this scene carries: the scene
    // that holds a kept object may have no component that looks it up.
    for (const Names* n : Names::all())
        for (const DeclaredName* d = n->first(); d; d = d->next()) {
            if (d->scope() != Scope::AnyScene || anyFound_.count(d)) continue;
            std::vector<std::string> missing;
            d->check(scene, missing);
            if (missing.empty()) anyFound_.insert(d);
        }
    // Checks each Names once per scene, however many components share it, so a missing object is
    // reported once, under the first object that carries the type.
    std::set<const Names*> done;
    scene.forEach([&](GameObject& o) {
        for (const auto& c : o.components()) {
            const ComponentType* type = registry_.typeOf(*c);
            if (!type) continue;
            if (type->names)
                for (const Names* n : type->names->withUses())
                    if (done.insert(n).second) declared(*n, o, scene, file, problems);
            if (type->handlerCalls) handlers(*type, *c, file, problems);
        }
    });
}

void NameCheck::declared(const Names& names, const GameObject& carrier, const Scene& scene, const std::string& file,
                         std::vector<std::string>& problems) {
    for (const DeclaredName* d = names.first(); d; d = d->next()) {
        // One scene cannot settle this name, so it is only noted as wanted; finish() decides.
        if (d->scope() == Scope::AnyScene) {
            anyWanted_.insert(d);
            continue;
        }
        std::vector<std::string> missing;
        d->check(scene, missing);
        for (const std::string& m : missing) problems.push_back(file + ": " + carrier.path() + ": " + m + looksUp(names));
    }
}

void NameCheck::handlers(const ComponentType& type, const Component& c, const std::string& file,
                         std::vector<std::string>& problems) const {
    std::vector<HandlerCall> calls;
    type.handlerCalls(c, calls);
    for (const HandlerCall& call : calls) {
        // A call with no target or no handler name has nothing to look up and is not a problem.
        if (!call.target || call.handler.empty()) continue;
        const std::string at = file + ": " + c.gameObject().path() + ": ";
        const std::string handler = "\"" + call.handler + "\" on \"" + call.target->path() + "\"";
        const Handler* declared = declaredHandler(registry_, *call.target, call.handler);
        if (!declared) {
            problems.push_back(at + "no handler " + handler + " (" + type.name + " calls it)");
            continue;
        }
        const auto& numbers = declared->numbers();
        // The range counts only when the handler declares one and the sender tells its number.
        // With a range of 0 to 3, passing 3 is accepted and passing 4 is reported.
        if (!numbers || !call.number || (*call.number >= numbers->first && *call.number <= numbers->second)) continue;
        problems.push_back(at + handler + " acts on a number from " + std::to_string(numbers->first) + " to " +
                           std::to_string(numbers->second) + ", but " + type.name + " passes " +
                           std::to_string(*call.number));
    }
}

void NameCheck::finish(std::vector<std::string>& problems) const {
    for (const DeclaredName* d : anyWanted_) {
        if (anyFound_.count(d)) continue;
        std::vector<std::string> missing;
        // Checking against a scene without objects makes the declared name word its own missing
        // text, the same way as in declared().
        d->check(Scene(""), missing);
        for (const std::string& m : missing) problems.push_back("in no scene: " + m + looksUp(d->owner()));
    }
}

}  // namespace tt
