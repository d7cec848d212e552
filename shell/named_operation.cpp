/*
 * Finds an operation by name in the target's registered type and runs it through the game only if
 * its declared argument kind equals the kind passed.
 */
#include "shell/named_operation.h"

#include <string>

namespace lumivar {

bool CallNamedOperation(Component& target, std::string_view operation, const OperationArg& arg) {
    const OperationInfo* op = target.Type().FindOperation(operation);
    // The null test must stay first, since op is read right after it.
    if (op == nullptr || op->arg != KindOf(arg)) {
        target.GetGame().Log().Write(target.Label() + " has no operation " + std::string(operation) + " taking " +
                                     ArgKindName(KindOf(arg)));
        return false;
    }
    target.GetGame().CallOperation(target, *op, arg);
    return true;
}

}  // namespace lumivar
