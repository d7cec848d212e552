#pragma once

#include <string>

#include "platform/core/handle.h"
#include "platform/core/reflection.h"

namespace lumivar {

class Game;

// A UI event bound in a scene file to an operation by name, as
// { "target": "@12", "call": "StartGame", "arg": 3 }. Without "arg", an
// operation that takes an argument receives the widget's value.
struct OperationBinding {
    Ref<SceneObject> target;
    std::string operation;
    OperationArg arg;  // fixed argument from the file, or none

    // Calls the operation on every behaviour of the target that has it, enabled or not,
    // with the fixed argument or else `value` (the widget's value).
    void Invoke(Game& game, const OperationArg& value = {}) const;
};

}  // namespace lumivar
