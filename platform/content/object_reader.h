#pragma once

#include <vector>

#include "platform/content/scene_build.h"
#include "platform/core/json.h"

namespace lumivar {

class Transform;

// Builds a file's {"objects": [...]} into the game's open batch: every
// object, its transform and parent, its components (their fields wait in the
// context's pending list), and every prefab it instances, in file order.
// Faults go to `build`; construction goes on past them so all are found.
void ReadSceneObjects(SceneBuild& build, const JsonValue& root);

// Sets the fields of every pending component and override, in the order they
// were queued, once every object of the load exists; lists the components
// built, for their checks after loading.
void ReadPendingFields(LoadContext& context, std::vector<BuiltComponent>& built);

// The parts of an object entry that an override may also carry; `entry` is
// the JSON object holding the keys, `owner` names the object in messages.
void ReadTransform(SceneBuild& build, const LoadedObject& owner, const JsonValue& entry, Transform& transform);
void ReadNameAndTag(SceneBuild& build, const LoadedObject& owner, const JsonValue& entry, SceneObject& object);
// Queues the component entries of `list` (a "components" array) for `object`.
void ReadComponentList(SceneBuild& build, const LoadedObject& owner, const JsonValue& list, std::string_view key,
                       SceneObject& object);

}  // namespace lumivar
