#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <typeindex>

#include "platform/core/handle.h"
#include "platform/core/json.h"

namespace lumivar {

class SceneBuild;
struct LoadedObject;

// A reference as files write it: "@12" (the object with id 12) or
// "@12:Type" (its first component of that type or a subtype).
struct ReferenceText {
    int64_t id = 0;
    std::string typeName;  // empty for "@12"
};

// False when `text` has another shape.
bool ParseReferenceText(std::string_view text, ReferenceText& out);

// Reads an object reference ("@id", "@id:Transform", or null for none) into
// `out`. On a fault, records it against `owner`/`label` and returns false.
bool ReadObjectReference(SceneBuild& build, const LoadedObject& owner, std::string_view label,
                         const JsonValue& value, HandleBase& out);

// Reads a reference to a component that is a `fieldType` ("@id:Type", "@id"
// for the first such component on the object, or null for none).
bool ReadComponentReference(SceneBuild& build, const LoadedObject& owner, std::string_view label,
                            const JsonValue& value, std::type_index fieldType, HandleBase& out);

}  // namespace lumivar
