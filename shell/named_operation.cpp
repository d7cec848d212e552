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

bool ReadNamedBool(Component& target, std::string_view field, bool& value) {
    const FieldInfo* info = target.Type().FindField(field);
    if (info == nullptr || info->kind != FieldKind::Bool) {
        target.GetGame().Log().Write(target.Label() + " has no bool field " + std::string(field));
        return false;
    }
    value = *static_cast<const bool*>(info->address(target));
    return true;
}

}  // namespace lumivar
