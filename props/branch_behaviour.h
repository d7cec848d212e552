#pragma once

#include "platform/animation/animation_controller.h"
#include "platform/core/game.h"

namespace lumivar {

class PlayerDeathTimer;
class PlayerDetectLavaBehaviour;

// The branch the character carries through Level 2's dark stretch. Lit in
// lava it keeps the darkness timer from starting; outside the "Light" zones
// it dims ("Dim") and inside them it recovers ("Revert"), each change of side
// firing once, and its animations may start the darkness timer themselves.
class BranchBehaviour : public Behaviour {
public:
    Ref<SceneObject> fire;                               // the flame, shown when the branch is lit
    Ref<PlayerDeathTimer> deathTimer;                    // the character's darkness timer
    Ref<PlayerDetectLavaBehaviour> detectLavaBehaviour;  // holds `ignited`, the branch burns
    Ref<AnimationController> branchAnimator;             // own, taken before the first frame; off until lit
    bool inLava = false;                                 // inside a "Light" zone at the last report

    static void Describe(TypeInfo<BranchBehaviour>& t);

    void OnFirstFrame() override;
    void OnTriggerStay(const Collision& other) override;
    void OnTriggerLeave(const Collision& other) override;

    void IgniteBranch();
    void DropBranch();
    // Animation event of the dim animation: the darkness timer starts counting.
    void StartDeathCounter();

private:
    void TakeOwnAnimator();
};

}  // namespace lumivar
