/*
 * Passes the object that entered on to the trap's KillPlayer, which picks the boar's or the
 * player's course by tag.
 */
#include "props/trap_trigger.h"

#include "props/trap_behaviour.h"

namespace lumivar {

void TrapTrigger::Describe(TypeInfo<TrapTrigger>& t) {
    t.Field("trap", &TrapTrigger::trap);
    t.Field("trapActivated", &TrapTrigger::trapActivated);
}

void TrapTrigger::OnTriggerEnter(const Collision& other) {
    if (trapActivated || !(other.CompareTag("Player") || other.CompareTag("Boar"))) return;
    TrapBehaviour* behaviour = trap->GetComponent<TrapBehaviour>();
    if (behaviour == nullptr) throw MissingReference("the trap has no TrapBehaviour");
    behaviour->KillPlayer(other.object);
    // Set last, so a missing TrapBehaviour throws above and leaves the trigger unspent.
    trapActivated = true;
}

}  // namespace lumivar
