#pragma once

#include <string_view>

#include "platform/core/json.h"
#include "platform/core/reflection.h"

namespace lumivar {

class Component;
class SceneBuild;
struct LoadedObject;

// Sets one scene-set field of `component` from its JSON value, by the
// field's kind. Every fault is recorded against `owner`/`label`; false if any.
bool ReadField(SceneBuild& build, const LoadedObject& owner, Component& component, const FieldInfo& field,
               std::string_view label, const JsonValue& value);

}  // namespace lumivar
