#pragma once

namespace lumivar {

class TypeRegistry;

// AudioSource and AudioListener, by the names scene files use.
void RegisterAudioTypes(TypeRegistry& types);

}  // namespace lumivar
