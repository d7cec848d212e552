#pragma once

#include "platform/animation/animation_controller.h"
#include "platform/core/game.h"

namespace lumivar {

// On the character: Puzzle 7's climb seats him in the mine wagon.
class Puzzle7Player : public Behaviour {
public:
    Ref<SceneObject> wagon;                    // scene-set; he becomes its child at its origin
    Ref<AnimationController> puzzle7Animator;  // scene-set; "Wagon"

    static void Describe(TypeInfo<Puzzle7Player>& t);

    // An animation event.
    void MovePlayerInWagon();
};

}  // namespace lumivar
