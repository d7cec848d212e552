#pragma once

#include "platform/animation/animation_controller.h"
#include "platform/core/game.h"
#include "player/player_interaction_manager.h"

namespace lumivar {

class BranchBehaviour;

// What touching lava does: the guiding butterfly dies, and a carried branch
// catches fire once (until it is dropped).
class PlayerDetectLavaBehaviour : public Behaviour {
public:
    Ref<AnimationController> butterflyAnimator;  // scene-set, may be empty; fired with "Die" on every lava touch
    Ref<PlayerInteractionManager> playerInteractionManager;  // scene-set; the inventory, read for playerHasBranch
    Ref<BranchBehaviour> branchBehaviour;        // scene-set; the carried branch, lit on the first touch
    bool ignited = false;                        // the branch burns; leaving the light no longer counts down

    static void Describe(TypeInfo<PlayerDetectLavaBehaviour>& t);

    void OnTriggerEnter(const Collision& other) override;
};

}  // namespace lumivar
