#pragma once

namespace lumivar {

class TypeRegistry;

// The physical props' behaviours, by the names scenes, clips and buttons use.
void RegisterPropsTypes(TypeRegistry& types);

}  // namespace lumivar
