#pragma once

#include "platform/audio/audio_source.h"
#include "platform/core/game.h"
#include "platform/physics/collider.h"

namespace lumivar {

class HellCreatureBehaviour;

// The boss's attacks: whenever the character enters this trigger and no
// attack is under way, the creature swoops through two points (its
// follower's target switched to each in turn) with its deadly collider on
// for the whole 2.5 s, then follows the character again. Entries during an
// attack are ignored. A dead boss stops attacking for good (StopAttacking).
class BossAttackBehaviour : public Behaviour {
public:
    static constexpr float kPrepareSeconds = 1.5f;  // gliding to the first point
    static constexpr float kSwoopSeconds = 1.0f;    // gliding to the second

    Ref<HellCreatureBehaviour> hellCreatureBehaviour;  // scene-set; the creature's follower
    Ref<SceneObject> prepareAttackPoint;               // scene-set; the swoop's first point
    Ref<SceneObject> finishAttackPoint;                // scene-set; its second
    Ref<SceneObject> player;                           // scene-set; the human character
    Ref<Collider> bossDeathTrigger;                    // scene-set; the deadly collider, on only during an attack
    Ref<AudioSource> attackSound;                      // the own object's, fetched before the first frame
    bool triggered = false;                            // an attack is under way

    static void Describe(TypeInfo<BossAttackBehaviour>& t);

    void OnFirstFrame() override;
    void OnTriggerEnter(const Collision& other) override;

    Sequence PrepareForAttack();
    // The boss died: the running attack ends with its deadly collider off,
    // the creature stops drifting after anyone, and this trigger goes away
    // and never attacks again, even if shown again.
    void StopAttacking();

private:
    bool bossDead_ = false;
};

}  // namespace lumivar
