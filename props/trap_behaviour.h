#pragma once

#include "platform/animation/animation_controller.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/game.h"
#include "platform/physics/rigid_body.h"

namespace lumivar {

class BoarBehaviour;
class DeathManager;

// A forest trap. Released by its TrapTrigger it turns dynamic and homes in
// on whoever released it, pushed each physics step by half the distance
// still between them. Released at the character it flies until its own
// trigger touches him, and kills him; released at the boar it kills the
// boar, and 0.2 s later it stops being pushed and its collider goes off, so
// only in that moment can it catch the character too.
class TrapBehaviour : public Behaviour {
public:
    static constexpr float kHomingGain = 0.5f;    // impulse per unit of distance, each physics step
    static constexpr double kBoarKillSeconds = 0.2;

    Ref<DeathManager> deathManager;    // scene-set
    Ref<AnimationController> boarAnimator;  // scene-set; the boar's, fired with "Death"
    Ref<BoarBehaviour> boarBehaviour;  // scene-set
    AudioClip bodyHitSound;            // scene-set; the hit on the boar

    static void Describe(TypeInfo<TrapBehaviour>& t);

    void OnCreate() override;
    void OnPhysicsStep() override;
    void OnTriggerEnter(const Collision& other) override;

    // Releases the trap at `target`, the object that walked into the trigger.
    void KillPlayer(const Ref<SceneObject>& target);
    // "KillBoar": the boar's death, 0.2 s after the release.
    Sequence KillBoar();

    bool Launched() const { return launchTrap; }

private:
    Ref<SceneObject> target;  // what is being chased
    Ref<RigidBody> rb2d;      // own body, fetched on creation
    bool launchTrap = false;  // flying
};

}  // namespace lumivar
