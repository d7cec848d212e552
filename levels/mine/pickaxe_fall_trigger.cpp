/*
 * Starts the fall when the object tagged "MineGenerator" arrives: the animator and icon come on at
 * once, and the sounds are split around a short wait.
 */
#include "levels/mine/pickaxe_fall_trigger.h"

namespace lumivar {

void PickaxeFallTrigger::Describe(TypeInfo<PickaxeFallTrigger>& t) {
    t.Field("puzzle7Animator", &PickaxeFallTrigger::puzzle7Animator);
    t.Field("generatorInteractionIcon", &PickaxeFallTrigger::generatorInteractionIcon);
    t.Field("fall1", &PickaxeFallTrigger::fall1);
    t.Field("fall2", &PickaxeFallTrigger::fall2);
    t.Field("fall3", &PickaxeFallTrigger::fall3);
}

void PickaxeFallTrigger::OnTriggerEnter(const Collision& other) {
    if (!other.CompareTag("MineGenerator")) return;
    puzzle7Animator->SetEnabled(true);
    generatorInteractionIcon->SetActive(true);
    fall3->Play();
    StartSequence("PlayFallSounds", PlayFallSounds());
}

// The numbers are not the playing order: fall3 has already started on contact, and fall1 and fall2
// follow together.
Sequence PickaxeFallTrigger::PlayFallSounds() {
    co_await WaitSeconds{kLaterFallSeconds};
    fall1->Play();
    fall2->Play();
}

}  // namespace lumivar
