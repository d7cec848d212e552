#pragma once

namespace lumivar {

class TypeRegistry;

// The Level 1 set pieces' behaviours, by the names scenes, clips and buttons use.
void RegisterLevel1Types(TypeRegistry& types);

}  // namespace lumivar
