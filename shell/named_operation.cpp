#include "shell/named_operation.h"

#include <string>

namespace lumivar {

bool CallNamedOperation(Component& target, std::string_view operation, const OperationArg& arg) {
    const OperationInfo* op = target.Type().FindOperation(operation);
    if (op == nullptr || op->arg != KindOf(arg)) {
        target.GetGame().Log().Write(target.Label() + " has no operation " + std::string(operation) + " taking " +
                                     ArgKindName(KindOf(arg)));
        return false;
    }
    target.GetGame().CallOperation(target, *op, arg);
    return true;
}

namespace {

void* NamedField(Component& target, std::string_view field, FieldKind kind) {
    const FieldInfo* info = target.Type().FindField(field);
    if (info != nullptr && info->kind == kind) return info->address(target);
    target.GetGame().Log().Write(target.Label() + " has no " + FieldKindName(kind) + " field " + std::string(field));
    return nullptr;
}

}  // namespace

bool WriteNamedBool(Component& target, std::string_view field, bool value) {
    void* address = NamedField(target, field, FieldKind::Bool);
    if (address != nullptr) *static_cast<bool*>(address) = value;
    return address != nullptr;
}

bool WriteNamedObject(Component& target, std::string_view field, const Ref<SceneObject>& value) {
    void* address = NamedField(target, field, FieldKind::ObjectRef);
    if (address != nullptr) *static_cast<Ref<SceneObject>*>(address) = value;
    return address != nullptr;
}

bool ReadNamedBool(Component& target, std::string_view field, bool& value) {
    const void* address = NamedField(target, field, FieldKind::Bool);
    if (address != nullptr) value = *static_cast<const bool*>(address);
    return address != nullptr;
}

}  // namespace lumivar
