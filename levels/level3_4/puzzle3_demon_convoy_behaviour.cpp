/*
 * Plays the demon's death as one burst of animation, sound and blood, then records the checkpoint
 * if the saved progress allows it. All of it happens within the one DemonKilled call, which is
 * exposed as an operation so that it can be reached by name.
 */
#include "levels/level3_4/puzzle3_demon_convoy_behaviour.h"

#include "platform/system/system_module.h"
#include "shell/checkpoint_record.h"
#include "shell/save_keys.h"

namespace lumivar {

void Puzzle3DemonConvoyBehaviour::Describe(TypeInfo<Puzzle3DemonConvoyBehaviour>& t) {
    t.Field("demonAnimator", &Puzzle3DemonConvoyBehaviour::demonAnimator);
    t.Field("foxAnimator", &Puzzle3DemonConvoyBehaviour::foxAnimator);
    t.Field("playerAnimator", &Puzzle3DemonConvoyBehaviour::playerAnimator);
    t.Field("demonSwordAnimation", &Puzzle3DemonConvoyBehaviour::demonSwordAnimation);
    t.Field("demonSword", &Puzzle3DemonConvoyBehaviour::demonSword);
    t.Field("demonBlood", &Puzzle3DemonConvoyBehaviour::demonBlood);
    t.Field("demonDeath", &Puzzle3DemonConvoyBehaviour::demonDeath);
    t.Operation("DemonKilled", &Puzzle3DemonConvoyBehaviour::DemonKilled);
}

void Puzzle3DemonConvoyBehaviour::DemonKilled() {
    demonAnimator->SetTrigger("Die");
    foxAnimator->SetTrigger("Drop Tail");
    playerAnimator->SetTrigger("Drop Leg");

    demonSwordAnimation->Play();

    demonBlood->SetActive(true);
    demonDeath->Play();

    const PreferenceStore& preferences = System(GetGame()).Preferences();
    // A missing key reads as 0 and so passes, as does a stored 2; a stored 3 skips the record
    // while the death above still plays in full.
    if (preferences.GetInt(save_keys::kLevel3Checkpoint, 0) <= kLastKeyBeforeSword)
        RecordReachedCheckpoint(GetGame(), kConvoyCheckpoint);
}

}  // namespace lumivar
