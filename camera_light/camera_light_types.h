#pragma once

namespace lumivar {

class TypeRegistry;

// The camera and companion-light behaviours, by the names scenes, clips and buttons use.
void RegisterCameraLightTypes(TypeRegistry& types);

}  // namespace lumivar
