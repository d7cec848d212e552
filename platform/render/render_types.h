#pragma once

namespace lumivar {

class TypeRegistry;

// Camera, sprites, materials, lights, particles, lines, post-processing and
// shadow casters, by the names scene files use.
void RegisterRenderTypes(TypeRegistry& types);

}  // namespace lumivar
