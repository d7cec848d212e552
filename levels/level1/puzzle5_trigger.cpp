/*
 * Plays the puzzle's animation on the character's first entry; the flag, raised before playing,
 * turns later entries away.
 */
#include "levels/level1/puzzle5_trigger.h"

namespace lumivar {

void Puzzle5Trigger::Describe(TypeInfo<Puzzle5Trigger>& t) {
    t.Field("puzzle5Animation", &Puzzle5Trigger::puzzle5Animation);
    t.Field("triggered", &Puzzle5Trigger::triggered);
}

void Puzzle5Trigger::OnTriggerEnter(const Collision& other) {
    if (!other.CompareTag("Player") || triggered) return;
    triggered = true;
    puzzle5Animation->Play();
}

}  // namespace lumivar
