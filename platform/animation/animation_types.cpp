/*
 * Registers the two animation components under the names that a lookup by type name, such as a
 * curve's, must match.
 */
#include "platform/animation/animation_types.h"

#include "platform/animation/animation_controller.h"
#include "platform/animation/animation_player.h"
#include "platform/core/reflection.h"

namespace lumivar {

void RegisterAnimationTypes(TypeRegistry& types) {
    types.Register<AnimationController>("AnimationController");
    types.Register<AnimationPlayer>("AnimationPlayer");
}

}  // namespace lumivar
