#pragma once

#include <string>
#include <string_view>

#include "platform/content/scene_build.h"
#include "platform/core/json.h"

namespace lumivar {

// Instances of prefabs: an object entry with a "prefab" key builds that
// content file (the format is at the top of scene_loader.h) in place, with
// its own ids, then applies the entry's changes to it.

// The keys an instance entry may have.
bool IsInstanceKey(std::string_view key);

// What messages call an instance whose entry gives no "name": its prefab's
// root's name, or the prefab file's stem for a group or a file that fails.
std::string InstanceDisplayName(SceneBuild& build, const JsonValue& entry);

// Builds the prefab of `instance` into the open batch and applies the
// entry's root keys and "overrides"; fills the entry's roots. The override's
// component fields wait in the context's pending list, after the prefab's own.
void ReadInstance(SceneBuild& build, LoadedObject& instance);

// The file a "prefab" value names, below the game's content folder; false
// with `what` for an absolute path or one that climbs out with "..".
bool PrefabFile(const std::string& contentRoot, const JsonValue& value, std::string& file, std::string& what);

// The key under which a file counts once on the include stack, however the
// path to it is written.
std::string IncludeKey(const std::string& file);

}  // namespace lumivar
