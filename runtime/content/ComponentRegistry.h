#pragma once
#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/core/GameObject.h"
#include "runtime/core/Math.h"
#include "runtime/core/Names.h"

namespace tt {

// Object references in scene files are resolved after every object of the scene exists.
class ReferenceResolver {
public:
    using Fixup = std::function<std::optional<std::string>(GameObject* target)>;
    // Asks for `path` (a name, a root path "a/b", or "" for none) to be resolved later.
    virtual void later(const std::string& path, Fixup fixup) = 0;
    virtual ~ReferenceResolver() = default;
};

// Every number a scene file gives lies within plus or minus this: the game's largest (a canvas size in
// pixels) is 2000, so a larger one is a slip that would throw objects out of all reach.
inline constexpr double kLargestSceneNumber = 100000;
// "expected a number from -100000 to 100000, got 1e+308" for a number beyond that, else nothing.
std::optional<std::string> outOfReach(const nlohmann::json& number);

// Reads one field value from JSON; returns an error text when the value does not fit.
template <class F, class Enable = void>
struct FieldCodec;

template <>
struct FieldCodec<bool> {
    static std::optional<std::string> read(const nlohmann::json& j, bool& out, ReferenceResolver&) {
        if (!j.is_boolean()) return "expected true or false";
        out = j.get<bool>();
        return std::nullopt;
    }
};
template <>
struct FieldCodec<int> {
    static std::optional<std::string> read(const nlohmann::json& j, int& out, ReferenceResolver&) {
        if (!j.is_number_integer()) return "expected a whole number";
        if (auto err = outOfReach(j)) return err;
        out = j.get<int>();
        return std::nullopt;
    }
};
template <>
struct FieldCodec<float> {
    static std::optional<std::string> read(const nlohmann::json& j, float& out, ReferenceResolver&) {
        if (!j.is_number()) return "expected a number";
        if (auto err = outOfReach(j)) return err;
        out = j.get<float>();
        return std::nullopt;
    }
};
template <>
struct FieldCodec<std::string> {
    static std::optional<std::string> read(const nlohmann::json& j, std::string& out, ReferenceResolver&) {
        if (!j.is_string()) return "expected a string";
        out = j.get<std::string>();
        return std::nullopt;
    }
};

std::optional<std::string> readFloats(const nlohmann::json& j, float* out, std::size_t minCount, std::size_t maxCount);

template <>
struct FieldCodec<Vec2> {
    static std::optional<std::string> read(const nlohmann::json& j, Vec2& out, ReferenceResolver&) {
        return readFloats(j, &out.x, 2, 2);
    }
};
template <>
struct FieldCodec<Vec3> {
    // [x, y] keeps z at 0.
    static std::optional<std::string> read(const nlohmann::json& j, Vec3& out, ReferenceResolver&) {
        out.z = 0;
        return readFloats(j, &out.x, 2, 3);
    }
};
template <>
struct FieldCodec<Color> {
    // [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
    static std::optional<std::string> read(const nlohmann::json& j, Color& out, ReferenceResolver&);
};
template <>
struct FieldCodec<GameObject*> {
    static std::optional<std::string> read(const nlohmann::json& j, GameObject*& out, ReferenceResolver& r) {
        if (j.is_null()) {
            out = nullptr;
            return std::nullopt;
        }
        if (!j.is_string()) return "expected an object name or path";
        GameObject** slot = &out;
        r.later(j.get<std::string>(), [slot](GameObject* target) -> std::optional<std::string> {
            *slot = target;
            return std::nullopt;
        });
        return std::nullopt;
    }
};
// A reference to a component: the named object's first component of that type.
template <class C>
struct FieldCodec<C*, std::enable_if_t<std::is_base_of_v<Component, C>>> {
    static std::optional<std::string> read(const nlohmann::json& j, C*& out, ReferenceResolver& r) {
        if (j.is_null()) {
            out = nullptr;
            return std::nullopt;
        }
        if (!j.is_string()) return "expected an object name or path";
        C** slot = &out;
        r.later(j.get<std::string>(), [slot](GameObject* target) -> std::optional<std::string> {
            *slot = target->get<C>();
            if (!*slot) return "the object \"" + target->name + "\" has no component of the needed type";
            return std::nullopt;
        });
        return std::nullopt;
    }
};
template <class E>
struct FieldCodec<std::vector<E>> {
    static std::optional<std::string> read(const nlohmann::json& j, std::vector<E>& out, ReferenceResolver& r) {
        if (!j.is_array()) return "expected a list";
        out.assign(j.size(), E{});
        for (std::size_t i = 0; i < j.size(); ++i)
            if (auto err = FieldCodec<E>::read(j[i], out[i], r)) return "item " + std::to_string(i) + ": " + *err;
        return std::nullopt;
    }
};

// A handler name a component sends to an object (a tap button's target, an animator's own object).
struct HandlerCall {
    const GameObject* target;
    std::string handler;
    std::optional<int> number = std::nullopt;  // the number it passes (0 for none), when the sender says
};

// The values a number field takes, both ends included (a camera's size is above 0).
struct FieldRange {
    float least;
    float most;
    std::optional<std::string> problem(float value) const;
};

// How a component type is made and how its fields are read from a scene file.
struct ComponentType {
    using Setter = std::function<std::optional<std::string>(Component&, const nlohmann::json&, ReferenceResolver&)>;
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    std::map<std::string, Setter> fields;
    // Runs once the object and all its listed components exist (e.g. sizing a collider to its sprite).
    std::function<void(Component&)> afterLoad;
    // The names the type looks up (its static member `names`), checked for every scene that carries it.
    const Names* names = nullptr;
    // The handlers a loaded component will call, checked against the handlers the targets declare.
    std::function<void(const Component&, std::vector<HandlerCall>&)> handlerCalls;
};

template <class T>
class ComponentTypeBuilder {
public:
    explicit ComponentTypeBuilder(ComponentType& type) : type_(type) {}
    template <class F>
    ComponentTypeBuilder& field(const std::string& name, F T::*member) {
        type_.fields[name] = [member](Component& c, const nlohmann::json& j, ReferenceResolver& r) {
            return FieldCodec<F>::read(j, static_cast<T&>(c).*member, r);
        };
        return *this;
    }
    ComponentTypeBuilder& field(const std::string& name, float T::*member, FieldRange range) {
        type_.fields[name] = [member, range](Component& c, const nlohmann::json& j,
                                             ReferenceResolver& r) -> std::optional<std::string> {
            float value = 0;
            if (auto err = FieldCodec<float>::read(j, value, r)) return err;
            if (auto err = range.problem(value)) return err;
            static_cast<T&>(c).*member = value;
            return std::nullopt;
        };
        return *this;
    }
    // A field read through the component's own setter (for values that need more than a plain store).
    template <class F>
    ComponentTypeBuilder& property(const std::string& name, std::function<void(T&, const F&)> set) {
        type_.fields[name] = [set](Component& c, const nlohmann::json& j, ReferenceResolver& r) -> std::optional<std::string> {
            F value{};
            if (auto err = FieldCodec<F>::read(j, value, r)) return err;
            set(static_cast<T&>(c), value);
            return std::nullopt;
        };
        return *this;
    }
    ComponentTypeBuilder& afterLoad(std::function<void(T&)> fn) {
        type_.afterLoad = [fn](Component& c) { fn(static_cast<T&>(c)); };
        return *this;
    }
    ComponentTypeBuilder& callsHandlers(std::function<void(const T&, std::vector<HandlerCall>&)> fn) {
        type_.handlerCalls = [fn](const Component& c, std::vector<HandlerCall>& out) {
            fn(static_cast<const T&>(c), out);
        };
        return *this;
    }

private:
    ComponentType& type_;
};

// Every component type a scene file may name, by type name.
class ComponentRegistry {
public:
    static ComponentRegistry& instance();
    template <class T>
    ComponentTypeBuilder<T> add(const std::string& name) {
        ComponentType& t = types_[name];
        t.name = name;
        t.create = [] { return std::make_unique<T>(); };
        if constexpr (requires { { T::names } -> std::convertible_to<const Names&>; }) t.names = &T::names;
        byType_[std::type_index(typeid(T))] = name;
        return ComponentTypeBuilder<T>(t);
    }
    const ComponentType* find(const std::string& name) const {
        auto it = types_.find(name);
        return it == types_.end() ? nullptr : &it->second;
    }
    std::vector<std::string> names() const;
    // The registered type of a component, or nullptr.
    const ComponentType* typeOf(const Component& c) const {
        auto it = byType_.find(std::type_index(typeid(c)));
        return it == byType_.end() ? nullptr : find(it->second);
    }

private:
    std::map<std::string, ComponentType> types_;
    std::map<std::type_index, std::string> byType_;
};

}  // namespace tt
