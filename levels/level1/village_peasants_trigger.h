#pragma once

#include "platform/animation/animation_controller.h"
#include "platform/core/game.h"

namespace lumivar {

// The peasants at the gates; their animation stops the small girl, who
// then points at the character.
class VillagePeasantsTrigger : public Behaviour {
public:
    Ref<AnimationController> smallGirlAnimator;  // scene-set; "StopAndPoint"

    static void Describe(TypeInfo<VillagePeasantsTrigger>& t);

    // An animation event.
    void StopGirl();
};

}  // namespace lumivar
