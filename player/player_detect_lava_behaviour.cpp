/*
 * Reacts to the character entering lava by triggering the butterfly's death and, if he carries a
 * branch, lighting it. The ignited flag set here is what PlayerDeathTimer reads when he leaves a
 * light.
 */
#include "player/player_detect_lava_behaviour.h"

#include "props/branch_behaviour.h"

namespace lumivar {

void PlayerDetectLavaBehaviour::Describe(TypeInfo<PlayerDetectLavaBehaviour>& t) {
    t.Field("butterflyAnimator", &PlayerDetectLavaBehaviour::butterflyAnimator);
    t.Field("playerInteractionManager", &PlayerDetectLavaBehaviour::playerInteractionManager);
    t.Field("branchBehaviour", &PlayerDetectLavaBehaviour::branchBehaviour);
    t.Field("ignited", &PlayerDetectLavaBehaviour::ignited);
}

void PlayerDetectLavaBehaviour::OnTriggerEnter(const Collision& other) {
    if (!other.CompareTag("Lava")) return;

    if (butterflyAnimator) butterflyAnimator->SetTrigger("Die");

    // Entering lava without the branch leaves ignited false, so a branch picked up later can still
    // be lit.
    if (playerInteractionManager->playerHasBranch && !ignited) {
        branchBehaviour->IgniteBranch();
        ignited = true;
    }
}

}  // namespace lumivar
