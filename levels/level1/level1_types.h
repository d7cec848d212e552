#pragma once

namespace lumivar {

class TypeRegistry;

// The Level 1 forest and village set pieces, by the names scenes, clips and
// buttons use.
void RegisterLevel1Types(TypeRegistry& types);

}  // namespace lumivar
