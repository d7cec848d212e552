/*
 * Starts the deer's run once: the player's first entry fires the puzzle's animation trigger and
 * the running sound, and deerRunning, never cleared here, blocks later entries.
 */
#include "creatures/deer_behaviour.h"

namespace lumivar {

void DeerBehaviour::Describe(TypeInfo<DeerBehaviour>& t) {
    t.Field("puzzle1Animator", &DeerBehaviour::puzzle1Animator);
    t.Field("deerRunningSound", &DeerBehaviour::deerRunningSound);
    t.Field("deerRunning", &DeerBehaviour::deerRunning);
}

void DeerBehaviour::OnTriggerEnter(const Collision& other) {
    if (!other.CompareTag("Player") || deerRunning) return;
    puzzle1Animator->SetTrigger("Deer");
    deerRunningSound->Play();
    deerRunning = true;
}

}  // namespace lumivar
