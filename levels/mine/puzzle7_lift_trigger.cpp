/*
 * Starts the lift's animation and sound on the first entry that passes all the tests, and cuts the
 * sound off after a fixed time. Nothing here clears triggered_, so further entries do nothing for
 * this instance.
 */
#include "levels/mine/puzzle7_lift_trigger.h"

namespace lumivar {

void Puzzle7LiftTrigger::Describe(TypeInfo<Puzzle7LiftTrigger>& t) {
    t.Field("puzzle7Animator", &Puzzle7LiftTrigger::puzzle7Animator);
    t.Field("playerInteraction", &Puzzle7LiftTrigger::playerInteraction);
    t.Field("elevatorSound", &Puzzle7LiftTrigger::elevatorSound);
}

void Puzzle7LiftTrigger::OnTriggerEnter(const Collision& other) {
    if (!other.CompareTag("Player") || !playerInteraction->playerInstalledGenerator || triggered_) return;
    puzzle7Animator->SetTrigger("Lift");
    elevatorSound->Play();
    StartSequence("StopSound", StopSound());
    triggered_ = true;
}

Sequence Puzzle7LiftTrigger::StopSound() {
    co_await WaitSeconds{kLiftSoundSeconds};
    elevatorSound->Stop();
}

}  // namespace lumivar
