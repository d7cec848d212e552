#pragma once

namespace lumivar {

class TypeRegistry;

// The game shell's behaviours, by the names scenes, clips and buttons use.
void RegisterShellTypes(TypeRegistry& types);

}  // namespace lumivar
