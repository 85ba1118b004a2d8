#pragma once
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tt {

class GameObject;
class Scene;
class Names;
class Handler;

// Where the content check looks for a declared name: in each scene carrying the behaviour, or in any
// scene of the game (objects kept from an earlier scene, tags only some rooms use).
enum class Scope { ThisScene, AnyScene };

// One name (or series of names) a behaviour declared. Declarations join their Names as the program
// starts, so the content check can prove that every scene carrying the behaviour supplies them.
class DeclaredName {
public:
    DeclaredName(const DeclaredName&) = delete;
    DeclaredName& operator=(const DeclaredName&) = delete;
    virtual ~DeclaredName() = default;

    // Adds "no object \"x\""-style texts for each name the scene lacks.
    virtual void check(const Scene& scene, std::vector<std::string>& missing) const = 0;
    Scope scope() const { return scope_; }
    // The handler name, for handler declarations only.
    virtual const std::string* handlerName() const { return nullptr; }
    const Names& owner() const { return owner_; }
    const DeclaredName* next() const { return next_; }

protected:
    DeclaredName(Names& owner, Scope scope);

private:
    Names& owner_;
    Scope scope_;
    const DeclaredName* next_ = nullptr;
};

// Everything one behaviour (or helper) looks up by name. Declare it constinit beside the code, as a
// static member `names` of the behaviour (the component registry finds it there), then declare each
// name on it:
//   static constinit inline tt::Names names{"KitchenScene", &RoomController::names};
//   const tt::Object dustbin{KitchenScene::names, "dustbin"};
// `uses` are the declarations of behaviours and helpers this one brings along (its base class, the
// drag behaviour it adds at run time, the feedback helpers); their names are checked with its own.
class Names {
public:
    template <class... Uses>
    constexpr explicit Names(const char* owner, const Uses*... uses) : owner_(owner), uses_{uses...} {
        static_assert(sizeof...(Uses) <= kMaxUses, "too many uses");
    }
    Names(const Names&) = delete;
    Names& operator=(const Names&) = delete;

    const char* owner() const { return owner_; }
    const DeclaredName* first() const { return first_; }
    // This declaration and every one it uses, each once.
    std::vector<const Names*> withUses() const;
    // True when this declaration or one it uses declares the handler.
    bool declaresHandler(const std::string& handler) const;
    // That handler's declaration, or nullptr.
    const Handler* handler(const std::string& handler) const;
    // Every Names that has at least one name, in no particular order.
    static std::vector<const Names*> all();

    // Logs one error line for a miss at run time: "KitchenScene looks up \"dustbin\": no such object".
    void miss(const std::string& name, const std::string& what) const;

private:
    friend class DeclaredName;
    static constexpr int kMaxUses = 4;
    const char* owner_;
    std::array<const Names*, kMaxUses> uses_{};
    const DeclaredName* first_ = nullptr;
    const DeclaredName* last_ = nullptr;
    Names* nextListed_ = nullptr;
    bool listed_ = false;
};

// An object name as a behaviour uses it. A lookup that finds no object of that name at all (active or
// not) logs one error line naming the behaviour and the name; an inactive object is simply not found.
class ObjectName {
public:
    ObjectName(const Names& owner, std::string name) : owner_(&owner), name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    operator const std::string&() const { return name_; }
    // The active object of that name (the active scene first, then the kept objects), or nullptr.
    GameObject* find() const;
    GameObject* findIncludingInactive() const;
    // For an object that may rightly be missing (a kept object when a scene is opened on its own): no error line.
    GameObject* findIfAny() const;

protected:
    const Names* owner_;
    std::string name_;
};

// A scene object the behaviour looks up.
class Object : public DeclaredName, public ObjectName {
public:
    // Scope::AnyScene for an object kept from an earlier scene (the music, the ad manager).
    Object(Names& owner, std::string name, Scope scope = Scope::ThisScene);
    void check(const Scene& scene, std::vector<std::string>& missing) const override;
};

// The names stem + first .. stem + last ("waste" + 1 .. 21 are waste1 .. waste21).
class Series : public DeclaredName {
public:
    Series(Names& owner, std::string stem, int first, int last);
    // stem + n; a number outside the series logs an error line (and the name is looked up anyway).
    std::string nameAt(int n) const;
    // True when the object is stem + n (false, without an error, for a number outside the series).
    bool is(const GameObject& object, int n) const;
    const std::string& stem() const { return stem_; }
    int firstNumber() const { return first_; }
    int lastNumber() const { return last_; }

protected:
    std::string stem_;
    int first_;
    int last_;
};

// Scene objects of a series: waste(3) is the object name "waste3".
class ObjectSeries : public Series {
public:
    using Series::Series;
    ObjectName operator()(int n) const { return ObjectName(owner(), nameAt(n)); }
    void check(const Scene& scene, std::vector<std::string>& missing) const override;
};

// A handler the behaviour registers (Behaviour::handle) for tap buttons and animation events. One that
// acts on a number (a choice of 1 to 4) declares which, so the content check proves what each sender
// passes.
class Handler : public DeclaredName {
public:
    Handler(Names& owner, std::string name);
    Handler(Names& owner, std::string name, int firstNumber, int lastNumber);
    const std::string& name() const { return name_; }
    // The numbers it acts on, first and last, when it takes one.
    const std::optional<std::pair<int, int>>& numbers() const { return numbers_; }
    operator const std::string&() const { return name_; }
    void check(const Scene&, std::vector<std::string>&) const override {}
    const std::string* handlerName() const override { return &name_; }

private:
    std::string name_;
    std::optional<std::pair<int, int>> numbers_;
};

// A tag the behaviour compares objects with or looks objects up by.
class Tag : public DeclaredName {
public:
    // Scope::AnyScene for a shared behaviour's tag that only some rooms use.
    Tag(Names& owner, std::string name, Scope scope = Scope::ThisScene);
    const std::string& name() const { return name_; }
    bool on(const GameObject& object) const;
    // Every active object with the tag; none logs an error line when no object has the tag at all.
    std::vector<GameObject*> findAll() const;
    void check(const Scene& scene, std::vector<std::string>& missing) const override;

private:
    std::string name_;
};

}  // namespace tt
