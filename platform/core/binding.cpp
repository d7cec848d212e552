/*
 * Sends a bound operation to its target, falling back to a call without argument.
 */
#include "platform/core/binding.h"

#include "platform/core/game.h"

namespace lumivar {

void OperationBinding::Invoke(Game& game, const OperationArg& value) const {
    SceneObject* object = target.Get();
    if (object == nullptr) {
        game.Log().Write("binding to '" + operation + "': target is missing");
        return;
    }
    const OperationArg& chosen = arg.index() != 0 ? arg : value;
    // A result of 0 means nothing accepted this kind of argument. Testing chosen.index() avoids
    // sending an empty argument twice.
    if (game.SendOperation(*object, operation, chosen) == 0 && chosen.index() != 0)
        game.SendOperation(*object, operation, OperationArg{});  // an operation without argument
}

}  // namespace lumivar
