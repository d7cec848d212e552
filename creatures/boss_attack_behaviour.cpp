/*
 * Steers the boss's attack by retargeting its follower on a timed sequence. A player entry starts
 * the sequence, and triggered stays set until it ends, so attacks cannot overlap. StopAttacking
 * may cut in at any moment and then does the sequence's closing work itself.
 */
#include "creatures/boss_attack_behaviour.h"

#include "creatures/hell_creature_behaviour.h"

namespace lumivar {

void BossAttackBehaviour::Describe(TypeInfo<BossAttackBehaviour>& t) {
    t.Field("hellCreatureBehaviour", &BossAttackBehaviour::hellCreatureBehaviour);
    t.Field("prepareAttackPoint", &BossAttackBehaviour::prepareAttackPoint);
    t.Field("finishAttackPoint", &BossAttackBehaviour::finishAttackPoint);
    t.Field("player", &BossAttackBehaviour::player);
    t.Field("bossDeathTrigger", &BossAttackBehaviour::bossDeathTrigger);
    t.Field("triggered", &BossAttackBehaviour::triggered);
}

void BossAttackBehaviour::OnFirstFrame() {
    if (AudioSource* sound = GetComponent<AudioSource>()) attackSound = sound->SelfRef<AudioSource>();
}

void BossAttackBehaviour::OnTriggerEnter(const Collision& other) {
    if (!other.CompareTag("Player") || triggered || bossDead_) return;
    StartSequence("PrepareForAttack", PrepareForAttack());
}

Sequence BossAttackBehaviour::PrepareForAttack() {
    triggered = true;
    bossDeathTrigger->SetEnabled(true);
    hellCreatureBehaviour->target = prepareAttackPoint;
    co_await WaitSeconds{kPrepareSeconds};

    // Reached 1.5 s in; the target returns to the player at 1.5 + 1.0 = 2.5 s.
    hellCreatureBehaviour->target = finishAttackPoint;
    attackSound->Play();
    co_await WaitSeconds{kSwoopSeconds};

    hellCreatureBehaviour->target = player;
    bossDeathTrigger->SetEnabled(false);
    triggered = false;
}

void BossAttackBehaviour::StopAttacking() {
    bossDead_ = true;
    // A stopped sequence never reaches its last lines, so the collider and triggered have to be
    // reset below.
    StopAllSequences();
    bossDeathTrigger->SetEnabled(false);
    hellCreatureBehaviour->SetEnabled(false);  // the dead creature hangs where it died
    triggered = false;
    Object().SetActive(false);
}

}  // namespace lumivar
