#pragma once

#include <string>

#include "platform/animation/animation_controller.h"
#include "platform/core/game.h"
#include "platform/render/particle_system.h"

namespace lumivar {

// The bats-and-cross puzzle at the burning church: each bat trigger fires
// one of the puzzle's bat animations and counts a bat on the cross; the
// fourth puts the fire out, sounds the puzzle's audio source and narrows
// the camera's view again. Entering the puzzle widens the view once, until
// the puzzle has been completed.
class Puzzle3Behaviour : public Behaviour {
public:
    static constexpr int kBatsToSolve = 4;

    int batsOnCrossCount = 0;                   // bats counted on the cross
    Ref<ParticleSystem> churchFire;             // scene-set; stopped at the fourth bat
    bool fovIncreased = false;                  // the view has been widened
    Ref<AnimationController> puzzle3Animator;   // the own object's, fetched before the first frame

    static void Describe(TypeInfo<Puzzle3Behaviour>& t);

    void OnCreate() override;
    void OnTriggerEnter(const Collision& other) override;

    void SetAnimatorTrigger(const std::string& trigger);
    void AddBatOnCross();
};

}  // namespace lumivar
