/*
 * Builds a Scene from a scene file's JSON, expanding included pieces where they stand and
 * collecting faults with their file and pointer instead of stopping at the first. loadScene()
 * finds the file and makes one Loader for it; scene() parses the text, and objects() and object()
 * then recurse through plain() and include(). References are only noted on the way and are
 * resolved once the whole tree exists. The afterLoad hooks come last, and only when no problem was
 * found.
 */
#include "runtime/content/SceneLoader.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <unordered_map>

#include "runtime/content/ObjectReferences.h"
#include "runtime/filesystem/FileSystem.h"

namespace tt {
namespace {
using nlohmann::json;
using Keys = std::vector<std::string>;

const Keys kSceneKeys = {"scene", "objects"};
const Keys kObjectKeys = {"name", "tag", "active", "position", "rotation", "scale", "sprite", "components", "children"};
// No "sprite", "components" or "children" here: an include changes the inside of its piece through
// "overrides" only.
const Keys kIncludeKeys = {"include", "overrides", "name", "tag", "active", "position", "rotation", "scale"};
// The include keys that act on the piece's root object, so include() refuses them for a piece that
// has no single root.
const Keys kRootKeys = {"name", "tag", "active", "position", "rotation", "scale"};
// "components" patches what the object has and "addComponents" adds new ones. "children" is left
// out, so an override cannot add objects to a piece.
const Keys kOverrideKeys = {"name",  "tag",    "active",     "position",     "rotation",
                            "scale", "sprite", "components", "addComponents"};
const Keys kSpriteKeys = {"image", "color", "layer", "order", "frames", "enabled"};
// An object's "sprite" is its Sprite component, with two fields under shorter names.
const char* kSpriteType = "Sprite";
const std::map<std::string, std::string> kSpriteFieldNames = {{"layer", "sortingLayer"}, {"order", "sortingOrder"}};

std::string joined(const Keys& words) {
    std::string text;
    for (std::size_t i = 0; i < words.size(); ++i) text += (i ? ", " : "") + words[i];
    return text;
}

bool listed(const Keys& keys, const std::string& key) { return std::find(keys.begin(), keys.end(), key) != keys.end(); }

// nlohmann's text without its "[json.exception...] " tag.
std::string parseMessage(const json::parse_error& e) {
    std::string text = e.what();
    std::size_t tagEnd = text.find("] ");
    return tagEnd == std::string::npos ? text : text.substr(tagEnd + 2);
}

std::string fieldList(const ComponentType& type) {
    // field() handles "enabled" itself for every component, without looking in type.fields, so it
    // is put in the list by hand.
    Keys names = {"enabled"};
    for (auto& [name, setter] : type.fields) names.push_back(name);
    return "its fields: " + joined(names);
}

// Holds the state of one load. Limits, pending references and made components pile up and are not
// reset, so each scene needs a new Loader. The index, registry and problem list belong to the
// caller and must outlive it.
class Loader {
public:
    Loader(const ContentIndex& index, const ComponentRegistry& registry, std::vector<std::string>& problems)
        : index_(index), registry_(registry), problems_(problems) {}

    std::unique_ptr<Scene> scene(const ContentFile& file, const std::string& name);

private:
    using Made = std::vector<GameObject*>;

    void problem(const ContentPlace& at, const std::string& what) { problems_.push_back(at.describe(what)); }
    void onlyKeys(const json& j, const ContentPlace& at, const Keys& keys, const std::string& what);
    std::optional<json> read(const ContentFile& file, const ContentPlace& at);
    template <class T>
    bool readKey(const json& j, const std::string& key, const ContentPlace& at, T& out);

    void objects(const json& list, const ContentPlace& at, Scene& scene, GameObject* parent, Made& made);
    void object(const json& j, const ContentPlace& at, Scene& scene, GameObject* parent, Made& made);
    void plain(const json& j, const ContentPlace& at, Scene& scene, GameObject* parent, Made& made);
    void include(const json& j, const ContentPlace& at, Scene& scene, GameObject* parent, Made& made);
    const json* pieceBody(const std::string& id, const ContentFile& file, const ContentPlace& at);
    std::string cycle(const std::string& id) const;
    void overrides(const json& j, const ContentPlace& at, const Made& top, bool oneRoot, const std::string& id);

    void basics(GameObject& o, const json& j, const ContentPlace& at);
    void transform(GameObject& o, const json& j, const ContentPlace& at);
    void sprite(GameObject& o, const json& j, const ContentPlace& at);
    void components(GameObject& o, const json& list, const ContentPlace& at);
    void component(GameObject& o, const json& spec, const ContentPlace& at);
    void patch(GameObject& o, const json& byType, const ContentPlace& at);
    void change(GameObject& o, const json& j, const ContentPlace& at);
    void field(GameObject& o, Component& c, const ComponentType& type, const std::string& key, const json& value,
               const ContentPlace& at);
    Component* firstOf(const GameObject& o, const ComponentType& type) const;

    const ContentIndex& index_;
    const ComponentRegistry& registry_;
    std::vector<std::string>& problems_;
    // Filled by the field setters while the file is read, and resolved in one go near the end of
    // scene().
    ObjectReferences refs_;
    std::vector<std::pair<Component*, const ComponentType*>> made_;  // creation order, for the afterLoad hooks
    // The registered type each component was made from, which firstOf() needs to find the
    // component an override means.
    std::unordered_map<const Component*, const ComponentType*> typeOf_;
    // The ids of the pieces being expanded right now, outermost first. include() pushes and pops
    // them in pairs.
    Keys includeStack_;
    // Parsed pieces by id, so a piece included many times is read once. An empty entry marks a
    // piece that could not be read.
    std::map<std::string, std::optional<json>> pieces_;
    // How far the file has gone towards the limits; a limit passed is reported once and stops the load.
    int depth_ = 0;
    int objectCount_ = 0;
    int includeCount_ = 0;
    bool overLimit_ = false;
    bool withinLimits(const ContentPlace& at, bool passed, const std::string& what);
};

// A file or piece that passes one of these is broken or hostile: the loader's recursion and the
// scene's size must stay bounded. The game's largest scenes stay far below them.
constexpr int kMostNesting = 100;
constexpr int kMostObjects = 20000;
constexpr int kMostIncludes = 2000;

// The first limit passed is reported; after that each call answers false in silence, so objects
// and includes still waiting in their lists are skipped without a flood of problems.
bool Loader::withinLimits(const ContentPlace& at, bool passed, const std::string& what) {
    if (overLimit_) return false;
    if (!passed) return true;
    overLimit_ = true;
    problem(at, what + "; the scene is not loaded");
    return false;
}

std::unique_ptr<Scene> Loader::scene(const ContentFile& file, const std::string& name) {
    ContentPlace top{std::make_shared<SourceFile>(SourceFile{file.label, ""}), ""};
    std::optional<json> j = read(file, top);
    if (!j) return nullptr;
    if (!j->is_object()) {
        problem(top, "expected an object with \"objects\"");
        return nullptr;
    }
    onlyKeys(*j, top, kSceneKeys, "a scene file");
    auto declared = j->find("scene");
    // "scene" may be left out, but when given it must equal the file's name, the one the scene is
    // asked for by.
    if (declared != j->end() && !(declared->is_string() && *declared == name))
        problem(top / "scene", "expected \"" + name + "\", the name of the file");
    auto scene = std::make_unique<Scene>(name);
    auto list = j->find("objects");
    if (list == j->end()) {
        problem(top, "a scene file needs \"objects\"");
    } else {
        Made made;
        objects(*list, top / "objects", *scene, nullptr, made);
    }
    // Must wait for the whole tree, since a field may name an object that stands later in the
    // file. It runs even after other faults, so bad references are reported in the same go.
    refs_.resolve(*scene, problems_);
    if (!problems_.empty()) return nullptr;
    // The hooks run in creation order, and only for a faultless scene, so they can count on fields
    // and references being filled.
    for (auto& [c, type] : made_)
        if (type->afterLoad) type->afterLoad(*c);
    return scene;
}

// An unknown key adds a problem, which is enough to refuse the scene, but reading goes on so that
// later faults are found too.
void Loader::onlyKeys(const json& j, const ContentPlace& at, const Keys& keys, const std::string& what) {
    for (auto& [key, value] : j.items())
        if (!listed(keys, key)) problem(at / key, "unknown key (" + what + " takes " + joined(keys) + ")");
}

// Nothing comes back only after the fault has been reported, so callers just stop. Exceptions
// other than a parse error pass through to loadScene().
std::optional<json> Loader::read(const ContentFile& file, const ContentPlace& at) {
    std::optional<std::string> text = files::read(file.path);
    if (!text) {
        problem(at, "cannot read the file");
        return std::nullopt;
    }
    try {
        return json::parse(*text);
    } catch (const json::parse_error& e) {
        problem(at, "not valid JSON: " + parseMessage(e));
        return std::nullopt;
    }
}

// Stores the value only when all of it fits, so a bad value never leaves a half-written field.
template <class T>
bool Loader::readKey(const json& j, const std::string& key, const ContentPlace& at, T& out) {
    // A missing key is no fault: `out` keeps its value, which lets an include or override change
    // only what it names. False can thus mean absent or faulty, and a fault has already been
    // reported.
    auto it = j.find(key);
    if (it == j.end()) return false;
    T value{};
    if (auto err = FieldCodec<T>::read(*it, value, refs_)) {
        problem(at / key, *err);
        return false;
    }
    out = std::move(value);
    return true;
}

// `made` receives the objects of this list only, not their children. An include adds the top
// objects of its piece in its own place.
void Loader::objects(const json& list, const ContentPlace& at, Scene& scene, GameObject* parent, Made& made) {
    if (!list.is_array()) {
        problem(at, "expected a list of objects");
        return;
    }
    for (std::size_t i = 0; i < list.size(); ++i) object(list[i], at / i, scene, parent, made);
}

// An object piece comes back through here, so an include and the root it brings in count as two
// levels. Level 100 is entered with depth_ at 99; the next one finds 100 and is refused. The
// refusal comes before ++depth_, so the count stays balanced.
void Loader::object(const json& j, const ContentPlace& at, Scene& scene, GameObject* parent, Made& made) {
    if (!withinLimits(at, depth_ >= kMostNesting,
                      "objects and includes nested more than " + std::to_string(kMostNesting) + " levels deep"))
        return;
    ++depth_;
    if (!j.is_object())
        problem(at, "expected an object such as {\"name\": \"dustbin\"}");
    else if (j.contains("include"))
        include(j, at, scene, parent, made);
    else
        plain(j, at, scene, parent, made);
    --depth_;
}

void Loader::plain(const json& j, const ContentPlace& at, Scene& scene, GameObject* parent, Made& made) {
    if (!withinLimits(at, ++objectCount_ > kMostObjects, "more than " + std::to_string(kMostObjects) + " objects"))
        return;
    onlyKeys(j, at, kObjectKeys, "an object");
    std::string name;
    // A nameless object is reported but still made, with an empty name, so that faults in its
    // components and children come out in the same load.
    if (!j.contains("name")) problem(at, "an object needs a \"name\"");
    readKey(j, "name", at, name);
    GameObject& o = parent ? parent->createChild(name) : scene.create(name);
    made.push_back(&o);
    basics(o, j, at);
    if (auto s = j.find("sprite"); s != j.end()) sprite(o, *s, at / "sprite");
    if (auto c = j.find("components"); c != j.end()) components(o, *c, at / "components");
    if (auto ch = j.find("children"); ch != j.end()) {
        // The children get a list of their own: if they joined `made`, an enclosing include would
        // take them for top objects of its piece.
        Made children;
        objects(*ch, at / "children", scene, &o, children);
    }
}

void Loader::include(const json& j, const ContentPlace& at, Scene& scene, GameObject* parent, Made& made) {
    // Includes have their own limit because they can multiply without making many objects. When a
    // scene and its pieces each include the next piece twice, ten levels already ask for 2 + 4 +
    // ... + 1024 = 2046 includes.
    if (!withinLimits(at, ++includeCount_ > kMostIncludes, "more than " + std::to_string(kMostIncludes) + " includes"))
        return;
    onlyKeys(j, at, kIncludeKeys, "an include");
    const json& idValue = j["include"];
    if (!idValue.is_string()) {
        problem(at / "include", "expected a piece id such as \"common/RoomIntro\"");
        return;
    }
    const std::string id = idValue.get<std::string>();
    const ContentFile* file = index_.piece(id);
    if (!file) {
        // pieceProblem() speaks up when several files claim the id; otherwise the piece does not
        // exist.
        problem(at / "include", index_.pieceProblem(id).value_or("no piece \"" + id + "\""));
        return;
    }
    // The stack holds only pieces still being expanded, so including one piece twice side by side
    // is fine and only a piece inside itself is refused.
    if (listed(includeStack_, id)) {
        problem(at / "include", "include cycle: " + cycle(id));
        return;
    }
    // Pointers start afresh inside the piece, and chain() carries the place of this include along,
    // so a fault in the piece also tells how it was reached.
    ContentPlace pieceAt{std::make_shared<SourceFile>(SourceFile{file->label, at.chain()}), ""};
    const json* body = pieceBody(id, *file, pieceAt);
    if (!body) return;
    Made top;
    includeStack_.push_back(id);
    if (body->is_array())
        objects(*body, pieceAt, scene, parent, top);
    else if (body->is_object())
        object(*body, pieceAt, scene, parent, top);
    else
        problem(pieceAt, "a piece holds one object or a list of objects");
    includeStack_.pop_back();
    // The piece's top objects join the includer's list, so a list piece built from other pieces
    // can address them in its overrides.
    made.insert(made.end(), top.begin(), top.end());
    if (top.empty()) return;

    // A piece of one object is addressed from that object; a list from the names of its objects.
    bool oneRoot = top.size() == 1 && !body->is_array();
    // A list piece holding a single object still counts as a list. So does an object piece that
    // merely includes a list of three, because `top` then holds three objects.
    for (const std::string& key : kRootKeys)
        if (j.contains(key) && !oneRoot) problem(at / key, "only a piece holding one object takes \"" + key + "\" here");
    // The include's own values are applied once the piece is built, so they win over the piece's.
    // The overrides follow and win over both.
    if (oneRoot) {
        readKey(j, "name", at, top[0]->name);
        basics(*top[0], j, at);
    }
    overrides(j, at, top, oneRoot, id);
}

// A failed read is kept as well, so its fault is reported only at the first include that asks. The
// returned pointer stays good while nested includes add more pieces, because std::map does not
// move its entries.
const json* Loader::pieceBody(const std::string& id, const ContentFile& file, const ContentPlace& at) {
    auto it = pieces_.find(id);
    if (it == pieces_.end()) it = pieces_.emplace(id, read(file, at)).first;
    return it->second ? &*it->second : nullptr;
}

// Starts at the first place the id stands in the stack and leaves out the pieces before it. If a/X
// includes a/Y, which includes a/X, the text is "a/X -> a/Y -> a/X".
std::string Loader::cycle(const std::string& id) const {
    std::string text;
    for (auto it = std::find(includeStack_.begin(), includeStack_.end(), id); it != includeStack_.end(); ++it)
        text += *it + " -> ";
    return text + id;
}

// Finds the object an override path means, or nullptr. With one root the path starts below that
// root, and "" or "." is the root itself; otherwise the first segment picks a top object and
// findChild() follows the rest.
GameObject* locate(const std::vector<GameObject*>& top, const std::string& path, bool oneRoot) {
    if (oneRoot) return path.empty() || path == "." ? top[0] : top[0]->findChild(path);
    std::size_t slash = path.find('/');
    std::string head = path.substr(0, slash);
    GameObject* root = nullptr;
    if (head.size() > 1 && head[0] == '#') {
        // At most nine digits are let through, so stoul neither throws nor overflows. "#2/door"
        // means the child "door" of the third top object.
        if (head.size() > 10 || head.find_first_not_of("0123456789", 1) != std::string::npos) return nullptr;
        std::size_t index = std::stoul(head.substr(1));
        root = index < top.size() ? top[index] : nullptr;
    } else {
        for (GameObject* o : top)
            if (o->name == head) {
                root = o;
                break;
            }
    }
    return root && slash != std::string::npos ? root->findChild(path.substr(slash + 1)) : root;
}

void Loader::overrides(const json& j, const ContentPlace& at, const Made& top, bool oneRoot, const std::string& id) {
    auto list = j.find("overrides");
    if (list == j.end()) return;
    ContentPlace here = at / "overrides";
    if (!list->is_object()) {
        problem(here, "expected an object of paths inside the piece and their changes");
        return;
    }
    // Every path is found before any change, so a rename cannot move the paths that follow it.
    std::vector<std::tuple<GameObject*, std::string, const json*>> targets;
    for (auto& [path, changes] : list->items()) {
        if (GameObject* target = locate(top, path, oneRoot))
            targets.emplace_back(target, path, &changes);
        else
            problem(here / path, "no object at \"" + path + "\" in the piece \"" + id + "\"");
    }
    // The JSON object hands out its keys sorted, so changes are applied in the order of their
    // paths, not in the order they are written in the file.
    for (auto& [target, path, changes] : targets) change(*target, *changes, here / path);
}

// Existing components are patched before new ones are added, so "components" reaches only what the
// object already had. A component from "addComponents" has to carry its values in its own entry.
void Loader::change(GameObject& o, const json& j, const ContentPlace& at) {
    if (!j.is_object()) {
        problem(at, "expected an object of changes");
        return;
    }
    onlyKeys(j, at, kOverrideKeys, "an override");
    readKey(j, "name", at, o.name);
    basics(o, j, at);
    if (auto s = j.find("sprite"); s != j.end()) sprite(o, *s, at / "sprite");
    if (auto c = j.find("components"); c != j.end()) patch(o, *c, at / "components");
    if (auto c = j.find("addComponents"); c != j.end()) components(o, *c, at / "addComponents");
}

// Tag, active flag and transform; the name is read by the callers, which treat it differently.
void Loader::basics(GameObject& o, const json& j, const ContentPlace& at) {
    readKey(j, "tag", at, o.tag);
    bool active = true;
    if (readKey(j, "active", at, active)) o.setActive(active);
    transform(o, j, at);
}

// Each part is read into a local value first, so a faulty one leaves the object's transform as it
// was. Absent parts are not touched.
void Loader::transform(GameObject& o, const json& j, const ContentPlace& at) {
    if (auto p = j.find("position"); p != j.end()) {
        // A list of two numbers takes its z from this fresh value, not from the object's earlier
        // position.
        Vec3 v;
        if (auto err = readFloats(*p, &v.x, 2, 3))
            problem(at / "position", *err);
        else
            o.setLocalPosition(v);
    }
    if (auto r = j.find("rotation"); r != j.end()) {
        Vec3 v;
        // A bare number turns about z, so 90 becomes (0, 0, 90). A list must have exactly three
        // numbers; readFloats() returns a text on failure, hence the negation below.
        if (r->is_number() && outOfReach(*r))
            problem(at / "rotation", *outOfReach(*r));
        else if (r->is_number())
            o.setLocalEulerAngles({0, 0, r->get<float>()});
        else if (r->is_array() && r->size() == 3 && !readFloats(*r, &v.x, 3, 3))
            o.setLocalEulerAngles(v);
        else
            problem(at / "rotation", "expected a number (degrees about z) or a list of 3 numbers");
    }
    if (auto s = j.find("scale"); s != j.end()) {
        // Starts at 1 so that [2, 2] gives (2, 2, 1) and does not flatten z.
        Vec3 v{1, 1, 1};
        if (auto err = readFloats(*s, &v.x, 2, 3))
            problem(at / "scale", *err);
        else
            o.setLocalScale(v);
    }
}

void Loader::sprite(GameObject& o, const json& j, const ContentPlace& at) {
    if (!j.is_object()) {
        problem(at, "expected a sprite such as {\"image\": \"kitchen/fridge\"}");
        return;
    }
    onlyKeys(j, at, kSpriteKeys, "a sprite");
    const ComponentType* type = registry_.find(kSpriteType);
    if (!type) {
        problem(at, "no Sprite type is known to this program");
        return;
    }
    // An object that has a Sprite keeps it and only the given fields change, which is how an
    // override alters a piece's sprite. One without gets a new Sprite, even from an override.
    Component* c = firstOf(o, *type);
    if (!c) {
        c = &o.addComponent(type->create());
        typeOf_[c] = type;
    }
    for (auto& [key, value] : j.items()) {
        // onlyKeys() has reported this key already; passing it on to field() would report it a
        // second time.
        if (!listed(kSpriteKeys, key)) continue;
        auto renamed = kSpriteFieldNames.find(key);
        field(o, *c, *type, renamed == kSpriteFieldNames.end() ? key : renamed->second, value, at / key);
    }
}

void Loader::components(GameObject& o, const json& list, const ContentPlace& at) {
    if (!list.is_array()) {
        problem(at, "expected a list of components");
        return;
    }
    for (std::size_t i = 0; i < list.size(); ++i) component(o, list[i], at / i);
}

void Loader::component(GameObject& o, const json& spec, const ContentPlace& at) {
    if (!spec.is_object()) {
        problem(at, "expected a component such as {\"type\": \"BoxCollider\"}");
        return;
    }
    auto typeName = spec.find("type");
    if (typeName == spec.end()) {
        problem(at, "a component needs a \"type\"");
        return;
    }
    if (!typeName->is_string()) {
        problem(at / "type", "expected a component type name");
        return;
    }
    const ComponentType* type = registry_.find(typeName->get<std::string>());
    if (!type) {
        problem(at / "type", "unknown component type \"" + typeName->get<std::string>() + "\"");
        return;
    }
    Component& c = o.addComponent(type->create());
    // Recorded twice: made_ brings the component to its afterLoad hook, and typeOf_ lets a later
    // override find it.
    made_.emplace_back(&c, type);
    typeOf_[&c] = type;
    // Keys come sorted, not in file order, so a setter must not count on another field having been
    // set before it.
    for (auto& [key, value] : spec.items())
        if (key != "type") field(o, c, *type, key, value, at / key);
}

// Components are addressed by type name, so when an object has two of one type only the first can
// be patched.
void Loader::patch(GameObject& o, const json& byType, const ContentPlace& at) {
    if (!byType.is_object()) {
        problem(at, "expected an object of component types and their field values");
        return;
    }
    for (auto& [typeName, fields] : byType.items()) {
        ContentPlace here = at / typeName;
        const ComponentType* type = registry_.find(typeName);
        Component* c = type ? firstOf(o, *type) : nullptr;
        if (!type)
            problem(here, "unknown component type \"" + typeName + "\"");
        else if (!c)
            problem(here, "\"" + o.name + "\" has no " + typeName + " component (\"addComponents\" adds one)");
        else if (!fields.is_object())
            problem(here, "expected an object of field values");
        else
            for (auto& [key, value] : fields.items()) {
                // The value being replaced may have asked for a reference. Unless that request is
                // dropped first, resolve() would still carry it out, and could report a fault for
                // a value no longer in use.
                refs_.forget(c, key);
                field(o, *c, *type, key, value, here / key);
            }
    }
}

void Loader::field(GameObject& o, Component& c, const ComponentType& type, const std::string& key,
                   const json& value, const ContentPlace& at) {
    if (key == "enabled") {
        // The scene is not live yet, so this only sets the flag; no callbacks run.
        if (!value.is_boolean())
            problem(at, "expected true or false");
        else
            c.setEnabled(value.get<bool>());
        return;
    }
    auto setter = type.fields.find(key);
    if (setter == type.fields.end()) {
        problem(at, "unknown field of " + type.name + " (" + fieldList(type) + ")");
        return;
    }
    // Must come before the setter runs: a reference field calls later() from inside it, and the
    // request takes its holder, field and place from this context.
    refs_.setContext(&o, &c, key, at);
    if (auto err = setter->second(c, value, refs_)) problem(at, *err);
}

// Types are compared by address, which works because both sides come from the same registry.
// Components that this loader did not make are not in typeOf_ and are passed over.
Component* Loader::firstOf(const GameObject& o, const ComponentType& type) const {
    for (auto& c : o.components()) {
        auto it = typeOf_.find(c.get());
        if (it != typeOf_.end() && it->second == &type) return c.get();
    }
    return nullptr;
}

}  // namespace

// Returns either a scene and no problems, or no scene and at least one problem.
SceneLoad loadScene(const ContentIndex& index, const ComponentRegistry& registry, const std::string& name) {
    SceneLoad out;
    // Asked first because index.scene() also gives nullptr for a name that several files share,
    // which would then be reported as a missing file.
    if (auto duplicate = index.sceneProblem(name)) {
        out.problems.push_back(*duplicate);
        return out;
    }
    const ContentFile* file = index.scene(name);
    if (!file) {
        out.problems.push_back("no scene file is named \"" + name + ".json\"");
        return out;
    }
    // Setters and afterLoad hooks run inside this block, so a standard exception from one becomes
    // a problem naming the file. The loader writes straight into out.problems, so faults found
    // before the throw are kept.
    try {
        Loader loader(index, registry, out.problems);
        out.scene = loader.scene(*file, name);
    } catch (const std::exception& e) {
        out.problems.push_back(file->label + ": could not be built: " + e.what());
    }
    if (!out.problems.empty()) out.scene.reset();
    return out;
}

}  // namespace tt
