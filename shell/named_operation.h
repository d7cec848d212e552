#pragma once

#include <string_view>

#include "platform/core/game.h"

namespace lumivar {

// Calls a behaviour of another part of the game by the operation name it
// registered, for references whose type the caller does not depend on. A
// target without that operation is a fault of the scene: one log line, false.
bool CallNamedOperation(Component& target, std::string_view operation, const OperationArg& arg = {});

// Reads a registered bool field of `target`; false with a log line when the
// type has no bool field of that name.
bool ReadNamedBool(Component& target, std::string_view field, bool& value);

// Writes a registered bool field, or an object reference field, of
// `target`; false with a log line when the type has no such field.
bool WriteNamedBool(Component& target, std::string_view field, bool value);
bool WriteNamedObject(Component& target, std::string_view field, const Ref<SceneObject>& value);

}  // namespace lumivar
