#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <typeindex>

#include "platform/core/handle.h"
#include "platform/core/json.h"

namespace lumivar {

class SceneBuild;
class SceneObject;
struct LoadedObject;

// A reference as files write it: "@12" (the object with id 12), "@12:Type"
// (its first component of that type or a subtype), and either with a path of
// names below the object, "@12/Hand/Torch:Type", which is how a file reaches
// into a prefab it instances (a group instance's paths start with a root).
struct ReferenceText {
    int64_t id = 0;
    std::string path;      // empty for the object itself
    std::string typeName;  // empty for "@12"
};

// False when `text` has another shape.
bool ParseReferenceText(std::string_view text, ReferenceText& out);

// The object at `path` below the entry (its single root, or for a group one
// of its roots by name); null with `what` naming the nearest object found
// and where it was written.
SceneObject* FindBelow(const SceneBuild& build, const LoadedObject& entry, std::string_view path, std::string& what);

// Reads an object reference ("@id", "@id:Transform", or null for none) into
// `out`. On a fault, records it against `owner`/`label` and returns false.
bool ReadObjectReference(SceneBuild& build, const LoadedObject& owner, std::string_view label,
                         const JsonValue& value, HandleBase& out, std::string* targetPath = nullptr);

// Reads a reference to a component that is a `fieldType` ("@id:Type", "@id"
// for the first such component on the object, or null for none).
bool ReadComponentReference(SceneBuild& build, const LoadedObject& owner, std::string_view label,
                            const JsonValue& value, std::type_index fieldType, HandleBase& out);

}  // namespace lumivar
