#pragma once

#include <vector>

#include "platform/core/json.h"

namespace lumivar {

class Component;
class SceneBuild;

// A component the loader built, and whether its own entry had no fault (only
// those get AfterLoad: a half-set component would report noise).
struct BuiltComponent {
    Component* component;
    bool clean;
};

// Builds the scene's "objects" array into the game's open batch: every
// object, its transform and parent, its components and their fields, in that
// order, so that references can name any object or component of the file.
// Faults go to `build`; construction goes on past them so all are found.
void ReadObjects(SceneBuild& build, const JsonValue& objects, std::vector<BuiltComponent>& built);

}  // namespace lumivar
