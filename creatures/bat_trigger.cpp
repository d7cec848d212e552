/*
 * Forwards each player entry to the puzzle, the configured animation trigger first and the bat
 * second; nothing latches, so walking in again repeats both.
 */
#include "creatures/bat_trigger.h"

#include "levels/level1/puzzle3_behaviour.h"

namespace lumivar {

void BatTrigger::Describe(TypeInfo<BatTrigger>& t) {
    t.Field("puzzle3Behaviour", &BatTrigger::puzzle3Behaviour);
    t.Field("AnimationToTrigger", &BatTrigger::AnimationToTrigger);
}

void BatTrigger::OnTriggerEnter(const Collision& other) {
    if (!other.CompareTag("Player")) return;
    puzzle3Behaviour->SetAnimatorTrigger(AnimationToTrigger);
    puzzle3Behaviour->AddBatOnCross();
}

}  // namespace lumivar
