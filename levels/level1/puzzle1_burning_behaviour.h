#pragma once

#include "platform/animation/animation_controller.h"
#include "platform/core/game.h"

namespace lumivar {

// The burnable branch of the first puzzle: a collider tagged "Torch"
// entering its trigger lights the fire, and 7 s later the puzzle's second
// stage ("SecondImpact") tears the tree down. Every entry lights it again
// and starts another 7 s.
class Puzzle1BurningBehaviour : public Behaviour {
public:
    static constexpr double kBurnSeconds = 7.0;

    Ref<SceneObject> firstFire;            // scene-set, inactive until lit
    Ref<SceneObject> treeTorn;             // scene-set; hidden at the second stage
    Ref<AnimationController> burnAnimator; // scene-set; fired with "SecondImpact"

    static void Describe(TypeInfo<Puzzle1BurningBehaviour>& t);

    void OnTriggerEnter(const Collision& other) override;

    // "BurnSequence".
    Sequence BurnSequence();
};

}  // namespace lumivar
