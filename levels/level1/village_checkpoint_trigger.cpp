/*
 * Puts the village into its after-the-entrance state on the character's first entry, then clears
 * `active` so that later entries do nothing.
 */
#include "levels/level1/village_checkpoint_trigger.h"

namespace lumivar {

void VillageCheckpointTrigger::Describe(TypeInfo<VillageCheckpointTrigger>& t) {
    t.Field("entrancePeasants", &VillageCheckpointTrigger::entrancePeasants);
    t.Field("rain", &VillageCheckpointTrigger::rain);
    t.Field("puzzle4Rake", &VillageCheckpointTrigger::puzzle4Rake);
    t.Field("villageEntranceTrigger", &VillageCheckpointTrigger::villageEntranceTrigger);
    t.Field("gatesAnimator", &VillageCheckpointTrigger::gatesAnimator);
    t.Field("active", &VillageCheckpointTrigger::active);
}

void VillageCheckpointTrigger::OnTriggerEnter(const Collision& other) {
    if (!other.CompareTag("Player") || !active) return;

    entrancePeasants->SetActive(false);
    puzzle4Rake->SetActive(true);
    rain->SetActive(true);
    gatesAnimator->SetTrigger("CloseGates");
    // This is the entrance trigger's own guard, so its entry handler returns early from now on. A
    // sequence already running there is not stopped by it.
    villageEntranceTrigger->triggered = true;
    active = false;
}

}  // namespace lumivar
