#pragma once

#include "platform/animation/animation_controller.h"
#include "platform/core/game.h"

namespace lumivar {

// The girl's arrow in the garden ambush: once it has flown it sticks in the
// hell creature, which hides.
class ArrowBehaviourPuzzle6 : public Behaviour {
public:
    Ref<AnimationController> hellCreatureAnimator;  // scene-set; "Hide"
    Ref<SceneObject> hellCreature;                  // scene-set; the arrow becomes its child

    static void Describe(TypeInfo<ArrowBehaviourPuzzle6>& t);

    void AttachToHellCreature();
};

}  // namespace lumivar
