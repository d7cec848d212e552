#pragma once

#include <string_view>
#include <vector>

#include "platform/core/binding.h"
#include "platform/core/json.h"

namespace lumivar {

class SceneBuild;
struct LoadedObject;

// Reads `[{"target": "@id", "call": "Operation", "arg": value}, ...]`. Each
// binding is checked against the target object's components: one of them
// must have the operation, taking no argument or the kind of "arg" (without
// "arg": the kind the widget passes, see ContentRules). An integer "arg" is
// given as a float to an operation that takes a float; [x, y, z] is a vector.
bool ReadBindings(SceneBuild& build, const LoadedObject& owner, const TypeInfoBase& ownerType,
                  const FieldInfo& field, std::string_view label, const JsonValue& value,
                  std::vector<OperationBinding>& out);

}  // namespace lumivar
