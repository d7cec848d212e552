#pragma once

namespace lumivar {

class TypeRegistry;

// The player character's behaviours, by the names scenes, clips and buttons use.
void RegisterPlayerTypes(TypeRegistry& types);

}  // namespace lumivar
