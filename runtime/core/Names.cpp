/*
 * Ties declared names to their owners, answers run-time lookups through them and compares them
 * with a scene's objects. Constructing a DeclaredName appends it to its owner's chain and puts the
 * owner on one global list, which Names::all walks. The check overrides append a text for what a
 * scene lacks, while run-time lookups report through Names::miss. Nothing here unlinks a
 * declaration, so it must outlive every walk of its chain.
 */
#include "runtime/core/Names.h"

#include <algorithm>

#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"
#include "runtime/core/Scene.h"

namespace tt {
namespace {
// Constant initialisation makes this null before any constructor runs, so declarations in
// different source files can push onto it in whatever order they start.
constinit Names* listedHead = nullptr;

// Without a slash, an object at any depth matches. With one, "Room/Lamp" splits into "Room" and
// "Lamp", and only root objects named Room are asked for the child; a second such root is tried if
// the first lacks it.
bool sceneHas(const Scene& scene, const std::string& nameOrPath) {
    std::size_t slash = nameOrPath.find('/');
    std::string head = nameOrPath.substr(0, slash);
    bool found = false;
    scene.forEach([&](GameObject& o) {
        if (found || o.name != head) return;
        if (slash == std::string::npos) {
            found = true;
        } else if (!o.parent()) {
            found = o.findChild(nameOrPath.substr(slash + 1)) != nullptr;
        }
    });
    return found;
}
}  // namespace

DeclaredName::DeclaredName(Names& owner, Scope scope) : owner_(owner), scope_(scope) {
    if (owner.last_)
        const_cast<DeclaredName*>(owner.last_)->next_ = this;
    else
        owner.first_ = this;
    owner.last_ = this;
    // An owner is listed with its first name only; pushing it again would overwrite nextListed_
    // and could make the list loop.
    if (!owner.listed_) {
        owner.listed_ = true;
        owner.nextListed_ = listedHead;
        listedHead = &owner;
    }
}

std::vector<const Names*> Names::withUses() const {
    std::vector<const Names*> out{this};
    // Walked by index because push_back may move the vector's storage. The search before each push
    // also ends the walk when two Names use each other.
    for (std::size_t i = 0; i < out.size(); ++i)
        for (const Names* used : out[i]->uses_)
            if (used && std::find(out.begin(), out.end(), used) == out.end()) out.push_back(used);
    return out;
}

bool Names::declaresHandler(const std::string& handler) const { return this->handler(handler) != nullptr; }

const Handler* Names::handler(const std::string& handler) const {
    for (const Names* n : withUses())
        for (const DeclaredName* d = n->first(); d; d = d->next())
            if (const std::string* h = d->handlerName(); h && *h == handler) return static_cast<const Handler*>(d);
    return nullptr;
}

std::vector<const Names*> Names::all() {
    std::vector<const Names*> out;
    for (const Names* n = listedHead; n; n = n->nextListed_) out.push_back(n);
    return out;
}

void Names::miss(const std::string& name, const std::string& what) const {
    Log::errorOnce(std::string(owner_) + " looks up \"" + name + "\": " + what);
}

GameObject* ObjectName::find() const {
    if (GameObject* o = engine().find(name_)) return o;
    // The second lookup separates an inactive object, which is no error, from an absent one.
    if (!engine().findIncludingInactive(name_)) owner_->miss(name_, "no such object");
    return nullptr;
}

GameObject* ObjectName::findIfAny() const { return engine().find(name_); }

GameObject* ObjectName::findIncludingInactive() const {
    GameObject* o = engine().findIncludingInactive(name_);
    if (!o) owner_->miss(name_, "no such object");
    return o;
}

Object::Object(Names& owner, std::string name, Scope scope)
    : DeclaredName(owner, scope), ObjectName(owner, std::move(name)) {}

void Object::check(const Scene& scene, std::vector<std::string>& missing) const {
    if (!sceneHas(scene, name_)) missing.push_back("no object \"" + name_ + "\"");
}

Series::Series(Names& owner, std::string stem, int first, int last)
    : DeclaredName(owner, Scope::ThisScene), stem_(std::move(stem)), first_(first), last_(last) {}

std::string Series::nameAt(int n) const {
    std::string name = stem_ + std::to_string(n);
    if (n < first_ || n > last_)
        owner().miss(name, "outside the series " + stem_ + std::to_string(first_) + ".." + std::to_string(last_));
    return name;
}

bool Series::is(const GameObject& object, int n) const {
    return n >= first_ && n <= last_ && object.name == stem_ + std::to_string(n);
}

void ObjectSeries::check(const Scene& scene, std::vector<std::string>& missing) const {
    for (int n = first_; n <= last_; ++n) {
        std::string name = stem_ + std::to_string(n);
        if (!sceneHas(scene, name)) missing.push_back("no object \"" + name + "\"");
    }
}

Handler::Handler(Names& owner, std::string name) : DeclaredName(owner, Scope::ThisScene), name_(std::move(name)) {}

Handler::Handler(Names& owner, std::string name, int firstNumber, int lastNumber)
    : DeclaredName(owner, Scope::ThisScene), name_(std::move(name)), numbers_(std::pair{firstNumber, lastNumber}) {}

Tag::Tag(Names& owner, std::string name, Scope scope) : DeclaredName(owner, scope), name_(std::move(name)) {}

bool Tag::on(const GameObject& object) const { return object.tag == name_; }

std::vector<GameObject*> Tag::findAll() const {
    std::vector<GameObject*> out = engine().findWithTag(name_);
    // An empty result may only mean that the tagged objects are inactive, so a wider walk decides
    // whether to log.
    if (out.empty()) {
        bool any = false;
        engine().forEachObject([&](GameObject& o) { any = any || o.tag == name_; });
        if (!any) owner().miss(name_, "no object with this tag");
    }
    return out;
}

void Tag::check(const Scene& scene, std::vector<std::string>& missing) const {
    bool any = false;
    scene.forEach([&](GameObject& o) { any = any || o.tag == name_; });
    if (!any) missing.push_back("no object tagged \"" + name_ + "\"");
}

}  // namespace tt
