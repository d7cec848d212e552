#pragma once

#include <string_view>

#include "platform/core/game.h"

namespace lumivar {

// Calls a behaviour of another part of the game by the operation name it
// registered, for references whose type the caller does not depend on. A
// target without that operation is a fault of the scene: one log line, false.
bool CallNamedOperation(Component& target, std::string_view operation, const OperationArg& arg = {});

}  // namespace lumivar
