#pragma once

namespace lumivar {

class TypeRegistry;

// The mine's set pieces, by the names scenes, clips and buttons use.
void RegisterMineTypes(TypeRegistry& types);

}  // namespace lumivar
