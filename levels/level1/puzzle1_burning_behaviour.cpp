/*
 * Turns a torch's touch into a delayed collapse: the trigger shows the fire at once and leaves the
 * rest to a sequence, which after its wait fires the animator's second stage and then hides the
 * tree object.
 */
#include "levels/level1/puzzle1_burning_behaviour.h"

namespace lumivar {

void Puzzle1BurningBehaviour::Describe(TypeInfo<Puzzle1BurningBehaviour>& t) {
    t.Field("firstFire", &Puzzle1BurningBehaviour::firstFire);
    t.Field("treeTorn", &Puzzle1BurningBehaviour::treeTorn);
    t.Field("burnAnimator", &Puzzle1BurningBehaviour::burnAnimator);
}

void Puzzle1BurningBehaviour::OnTriggerEnter(const Collision& other) {
    if (!other.CompareTag("Torch")) return;
    firstFire->SetActive(true);
    StartSequence("BurnSequence", BurnSequence());
}

Sequence Puzzle1BurningBehaviour::BurnSequence() {
    co_await WaitSeconds{kBurnSeconds};
    burnAnimator->SetTrigger("SecondImpact");
    treeTorn->SetActive(false);
}

}  // namespace lumivar
