#include "platform/core/reflection.h"

#include <algorithm>

namespace lumivar {

const char* FieldKindName(FieldKind kind) {
    switch (kind) {
        case FieldKind::Bool: return "bool";
        case FieldKind::Int: return "int";
        case FieldKind::Float: return "float";
        case FieldKind::String: return "string";
        case FieldKind::Enum: return "enum";
        case FieldKind::Vec2: return "vector2";
        case FieldKind::Vec3: return "vector3";
        case FieldKind::Color: return "colour";
        case FieldKind::ObjectRef: return "object reference";
        case FieldKind::ComponentRef: return "component reference";
        case FieldKind::ObjectRefList: return "list of object references";
        case FieldKind::ComponentRefList: return "list of component references";
        case FieldKind::FloatList: return "list of floats";
        case FieldKind::IntList: return "list of ints";
        case FieldKind::StringList: return "list of strings";
        case FieldKind::Vec3List: return "list of vector3";
        case FieldKind::Bindings: return "list of operation bindings";
        case FieldKind::Custom: return "value";
    }
    // Reached when the value is none of the enumerators, such as an int cast to FieldKind.
    return "?";
}

const char* ArgKindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None: return "no argument";
        case ArgKind::Int: return "int";
        case ArgKind::Float: return "float";
        case ArgKind::Bool: return "bool";
        case ArgKind::String: return "string";
        case ArgKind::Vec3: return "vector";
    }
    return "?";
}

// The cases are positions in the OperationArg variant: a Vec3 is its sixth alternative, so index
// 5. Reordering the variant means renumbering here. monostate, index 0, takes the default.
ArgKind KindOf(const OperationArg& arg) {
    switch (arg.index()) {
        case 1: return ArgKind::Int;
        case 2: return ArgKind::Float;
        case 3: return ArgKind::Bool;
        case 4: return ArgKind::String;
        case 5: return ArgKind::Vec3;
        default: return ArgKind::None;
    }
}

bool TypeInfoBase::IsA(std::type_index type) const {
    for (const TypeInfoBase* t = this; t != nullptr; t = t->base_)
        if (t->type_ == type) return true;
    return false;
}

// A derived field hides a base field of the same name. The pointer aims into fields_, so adding
// another field to that type can invalidate it.
const FieldInfo* TypeInfoBase::FindField(std::string_view name) const {
    for (const TypeInfoBase* t = this; t != nullptr; t = t->base_)
        for (const FieldInfo& field : t->fields_)
            if (field.name == name) return &field;
    return nullptr;
}

const OperationInfo* TypeInfoBase::FindOperation(std::string_view name) const {
    for (const TypeInfoBase* t = this; t != nullptr; t = t->base_)
        for (const OperationInfo& op : t->operations_)
            if (op.name == name) return &op;
    return nullptr;
}

// Own fields come before inherited ones. Nothing is hidden here: a name declared at two levels is
// visited twice.
void TypeInfoBase::ForEachField(const std::function<void(const FieldInfo&)>& visit) const {
    for (const TypeInfoBase* t = this; t != nullptr; t = t->base_)
        for (const FieldInfo& field : t->fields_) visit(field);
}

const TypeInfoBase* TypeRegistry::Find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfoBase* TypeRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

std::vector<std::string> TypeRegistry::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, info] : byName_) names.push_back(name);
    // An unordered_map has no stable order, so sorting makes the list repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace lumivar
