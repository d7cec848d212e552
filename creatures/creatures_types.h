#pragma once

namespace lumivar {

class TypeRegistry;

// The creatures' behaviours, by the names scenes, clips and buttons use.
void RegisterCreaturesTypes(TypeRegistry& types);

}  // namespace lumivar
