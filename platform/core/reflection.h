#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/core/cast_cache.h"
#include "platform/core/handle.h"
#include "platform/core/types.h"

namespace lumivar {

class Component;
class Behaviour;
class SceneObject;
class TypeInfoBase;
struct JsonValue;
struct OperationBinding;

// What kind of value a scene-set field holds; the loader, spawning (which
// remaps references) and error messages switch on it.
enum class FieldKind {
    Bool,
    Int,
    Float,
    String,
    Enum,           // an int stored by name in files
    Vec2,
    Vec3,
    Color,
    ObjectRef,      // Ref<SceneObject>; files write "@id" (or "@id:Transform")
    ComponentRef,   // Ref<T>; files write "@id:Type" or "@id" for the first T on it
    ObjectRefList,
    ComponentRefList,
    FloatList,
    IntList,
    StringList,
    Vec3List,
    Bindings,       // std::vector<OperationBinding>: UI events bound to operations
    Custom,         // parsed by the field's own `parse` (clips, option lists, ...)
};

const char* FieldKindName(FieldKind kind);

struct FieldInfo {
    std::string name;
    FieldKind kind = FieldKind::Bool;
    std::type_index refType = typeid(void);  // component type of ComponentRef(List)
    std::vector<std::string> enumNames;     // names of Enum values 0, 1, ...
    std::vector<std::string> choices;       // the only values a String field may hold; empty: any
    // The field inside a component. Who writes through it calls the
    // component's OnFieldsWritten() afterwards.
    std::function<void*(Component&)> address;
    // Component reference lists hold Ref<T> of a T known only here.
    std::function<size_t(Component&)> listSize;
    std::function<void(Component&, size_t)> resizeList;
    std::function<HandleBase&(Component&, size_t)> handleAt;
    // Custom fields read their own JSON; false with `error` on a bad value.
    std::function<bool(Component&, const JsonValue&, std::string& error)> parse;
};

// The argument of an operation called by name (clip events, UI bindings).
// Files write a vector as [x, y, z].
using OperationArg = std::variant<std::monostate, int, float, bool, std::string, Vec3>;

enum class ArgKind { None, Int, Float, Bool, String, Vec3 };
const char* ArgKindName(ArgKind kind);
ArgKind KindOf(const OperationArg& arg);

struct OperationInfo {
    std::string name;
    ArgKind arg;
    std::function<void(Component&, const OperationArg&)> invoke;  // arg already matches
};

// Which frame-loop hooks a behaviour type overrides, so the loop only visits
// the behaviours that do something in a phase.
enum HookBits : uint32_t {
    kHookFrame = 1u << 0,
    kHookPhysicsStep = 1u << 1,
    kHookLateFrame = 1u << 2,
};

class TypeInfoBase {
public:
    TypeInfoBase(std::string name, std::type_index type) : name_(std::move(name)), type_(type) {}
    virtual ~TypeInfoBase() = default;

    const std::string& Name() const { return name_; }
    std::type_index Type() const { return type_; }
    const TypeInfoBase* Base() const { return base_; }
    bool IsA(std::type_index type) const;
    uint32_t Hooks() const { return hooks_; }
    bool IsBehaviour() const { return isBehaviour_; }
    // Casts of this type's components, remembered (Component::As).
    CastCache& Casts() const { return casts_; }

    // Own and inherited fields and operations, looked up by name.
    const FieldInfo* FindField(std::string_view name) const;
    const OperationInfo* FindOperation(std::string_view name) const;
    const std::vector<FieldInfo>& OwnFields() const { return fields_; }
    void ForEachField(const std::function<void(const FieldInfo&)>& visit) const;

    virtual std::unique_ptr<Component> Create() const = 0;
    virtual std::unique_ptr<Component> Clone(const Component& original) const = 0;

protected:
    friend class TypeRegistry;
    std::string name_;
    std::type_index type_;
    const TypeInfoBase* base_ = nullptr;
    uint32_t hooks_ = 0;
    bool isBehaviour_ = false;
    mutable CastCache casts_;
    std::vector<FieldInfo> fields_;
    std::vector<OperationInfo> operations_;
};

template <typename T>
struct ArgOf;
template <>
struct ArgOf<void> { static constexpr ArgKind kind = ArgKind::None; };
template <>
struct ArgOf<int> { static constexpr ArgKind kind = ArgKind::Int; };
template <>
struct ArgOf<float> { static constexpr ArgKind kind = ArgKind::Float; };
template <>
struct ArgOf<bool> { static constexpr ArgKind kind = ArgKind::Bool; };
template <>
struct ArgOf<std::string> { static constexpr ArgKind kind = ArgKind::String; };
template <>
struct ArgOf<Vec3> { static constexpr ArgKind kind = ArgKind::Vec3; };

template <typename V>
struct FieldKindOf;
template <> struct FieldKindOf<bool> { static constexpr FieldKind kind = FieldKind::Bool; };
template <> struct FieldKindOf<int> { static constexpr FieldKind kind = FieldKind::Int; };
template <> struct FieldKindOf<float> { static constexpr FieldKind kind = FieldKind::Float; };
template <> struct FieldKindOf<std::string> { static constexpr FieldKind kind = FieldKind::String; };
template <> struct FieldKindOf<Vec2> { static constexpr FieldKind kind = FieldKind::Vec2; };
template <> struct FieldKindOf<Vec3> { static constexpr FieldKind kind = FieldKind::Vec3; };
template <> struct FieldKindOf<Vec4> { static constexpr FieldKind kind = FieldKind::Color; };
template <> struct FieldKindOf<Ref<SceneObject>> { static constexpr FieldKind kind = FieldKind::ObjectRef; };
template <> struct FieldKindOf<std::vector<Ref<SceneObject>>> { static constexpr FieldKind kind = FieldKind::ObjectRefList; };
template <> struct FieldKindOf<std::vector<float>> { static constexpr FieldKind kind = FieldKind::FloatList; };
template <> struct FieldKindOf<std::vector<int>> { static constexpr FieldKind kind = FieldKind::IntList; };
template <> struct FieldKindOf<std::vector<std::string>> { static constexpr FieldKind kind = FieldKind::StringList; };
template <> struct FieldKindOf<std::vector<Vec3>> { static constexpr FieldKind kind = FieldKind::Vec3List; };
template <> struct FieldKindOf<std::vector<OperationBinding>> { static constexpr FieldKind kind = FieldKind::Bindings; };
template <typename C>
struct FieldKindOf<Ref<C>> {
    static constexpr FieldKind kind = FieldKind::ComponentRef;
    using Target = C;
};
template <typename C>
struct FieldKindOf<std::vector<Ref<C>>> {
    static constexpr FieldKind kind = FieldKind::ComponentRefList;
    using Target = C;
};

// Filled by T::Describe: the fields a scene may set and the operations that
// clips and buttons may call, by the names the game gives them.
template <typename T>
class TypeInfo final : public TypeInfoBase {
public:
    using TypeInfoBase::TypeInfoBase;

    template <typename C, typename V>
    TypeInfo& Field(std::string name, V C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        FieldInfo info;
        info.name = std::move(name);
        info.kind = FieldKindOf<V>::kind;
        info.address = [member](Component& c) -> void* { return &(static_cast<T&>(c).*member); };
        if constexpr (FieldKindOf<V>::kind == FieldKind::ComponentRef) {
            info.refType = typeid(typename FieldKindOf<V>::Target);
        }
        if constexpr (FieldKindOf<V>::kind == FieldKind::ComponentRefList) {
            info.refType = typeid(typename FieldKindOf<V>::Target);
            info.listSize = [member](Component& c) { return (static_cast<T&>(c).*member).size(); };
            info.resizeList = [member](Component& c, size_t n) { (static_cast<T&>(c).*member).resize(n); };
            info.handleAt = [member](Component& c, size_t i) -> HandleBase& { return (static_cast<T&>(c).*member)[i]; };
        }
        fields_.push_back(std::move(info));
        return *this;
    }

    // A field with a JSON shape of its own: `parse(value, json, error)`.
    template <typename C, typename V, typename Parse>
    TypeInfo& Custom(std::string name, V C::*member, Parse parse) {
        FieldInfo info;
        info.name = std::move(name);
        info.kind = FieldKind::Custom;
        info.address = [member](Component& c) -> void* { return &(static_cast<T&>(c).*member); };
        info.parse = [member, parse](Component& c, const JsonValue& json, std::string& error) {
            return parse(static_cast<T&>(c).*member, json, error);
        };
        fields_.push_back(std::move(info));
        return *this;
    }

    // A string field that holds one of `names` (a name the engine acts on), so a misspelt one is a fault of the file.
    template <typename C>
    TypeInfo& Choice(std::string name, std::string C::*member, std::vector<std::string> names) {
        Field(std::move(name), member);
        fields_.back().choices = std::move(names);
        return *this;
    }

    // An enum field, stored as its underlying int; files may write the name.
    template <typename C, typename E>
    TypeInfo& Enum(std::string name, E C::*member, std::vector<std::string> names) {
        static_assert(std::is_enum_v<E> && sizeof(E) == sizeof(int));
        FieldInfo info;
        info.name = std::move(name);
        info.kind = FieldKind::Enum;
        info.enumNames = std::move(names);
        info.address = [member](Component& c) -> void* { return &(static_cast<T&>(c).*member); };
        fields_.push_back(std::move(info));
        return *this;
    }

    template <typename C>
    TypeInfo& Operation(std::string name, void (C::*op)()) {
        operations_.push_back({std::move(name), ArgKind::None,
                               [op](Component& c, const OperationArg&) { (static_cast<T&>(c).*op)(); }});
        return *this;
    }

    template <typename C, typename A>
    TypeInfo& Operation(std::string name, void (C::*op)(A)) {
        using Arg = std::remove_cvref_t<A>;
        operations_.push_back({std::move(name), ArgOf<Arg>::kind, [op](Component& c, const OperationArg& arg) {
                                   (static_cast<T&>(c).*op)(std::get<Arg>(arg));
                               }});
        return *this;
    }

    // An operation on three floats, as SetOffset(x, y, z): called with a vector.
    template <typename C>
    TypeInfo& Operation(std::string name, void (C::*op)(float, float, float)) {
        operations_.push_back({std::move(name), ArgKind::Vec3, [op](Component& c, const OperationArg& arg) {
                                   const Vec3& v = std::get<Vec3>(arg);
                                   (static_cast<T&>(c).*op)(v.x, v.y, v.z);
                               }});
        return *this;
    }

    std::unique_ptr<Component> Create() const override { return std::make_unique<T>(); }
    std::unique_ptr<Component> Clone(const Component& original) const override {
        return std::make_unique<T>(static_cast<const T&>(original));
    }
};

// The one registry of component types, owned by the game.
class TypeRegistry {
public:
    // Registers T (calling T::Describe) with an optional registered base type
    // whose fields and operations T inherits.
    template <typename T, typename Base = void>
    TypeInfo<T>& Register(std::string name);

    const TypeInfoBase* Find(std::string_view name) const;
    const TypeInfoBase* Find(std::type_index type) const;
    template <typename T>
    const TypeInfoBase* Find() const { return Find(std::type_index(typeid(T))); }
    std::vector<std::string> Names() const;

private:
    // Looked up by the loader's string views, with no string made for each.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    std::vector<std::unique_ptr<TypeInfoBase>> types_;
    std::unordered_map<std::string, TypeInfoBase*, NameHash, std::equal_to<>> byName_;
    std::unordered_map<std::type_index, TypeInfoBase*> byType_;
};

template <typename T>
uint32_t DetectHooks();

template <typename T, typename Base>
TypeInfo<T>& TypeRegistry::Register(std::string name) {
    auto info = std::make_unique<TypeInfo<T>>(name, std::type_index(typeid(T)));
    TypeInfo<T>& ref = *info;
    if constexpr (!std::is_void_v<Base>) {
        static_assert(std::is_base_of_v<Base, T>);
        ref.base_ = Find<Base>();
    }
    ref.isBehaviour_ = std::is_base_of_v<Behaviour, T>;
    if constexpr (std::is_base_of_v<Behaviour, T>) ref.hooks_ = DetectHooks<T>();
    if constexpr (requires(TypeInfo<T>& t) { T::Describe(t); }) T::Describe(ref);
    byName_[name] = info.get();
    byType_.emplace(std::type_index(typeid(T)), info.get());
    types_.push_back(std::move(info));
    return ref;
}

}  // namespace lumivar
