/*
 * Hides the encounter's objects when the character enters; other colliders are ignored, and a
 * repeated entry just deactivates them again.
 */
#include "levels/level1/puzzle2_complete_trigger.h"

namespace lumivar {

void Puzzle2CompleteTrigger::Describe(TypeInfo<Puzzle2CompleteTrigger>& t) {
    t.Field("puzzle2ObjectsToDisable", &Puzzle2CompleteTrigger::puzzle2ObjectsToDisable);
}

void Puzzle2CompleteTrigger::OnTriggerEnter(const Collision& other) {
    if (other.CompareTag("Player")) puzzle2ObjectsToDisable->SetActive(false);
}

}  // namespace lumivar
