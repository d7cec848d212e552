#pragma once

namespace lumivar {

class TypeRegistry;

// The Level 3 and Level 4 set pieces' behaviours, by the names scenes, clips
// and buttons use.
void RegisterLevel3And4Types(TypeRegistry& types);

}  // namespace lumivar
