#pragma once

namespace lumivar {

class TypeRegistry;

// "AnimationController" and "AnimationPlayer", with their scene-set fields
// and the operations clips and buttons may call on them.
void RegisterAnimationTypes(TypeRegistry& types);

}  // namespace lumivar
