#pragma once

#include <vector>

#include "platform/animation/animation_controller.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game.h"
#include "platform/physics/collider.h"

namespace lumivar {

class DeathManager;
class PlayerInteractionManager;

// The boar of Level 1: it ignores the character unless he carries the berry.
// With the berry inside one of its triggers it turns toward him, warns for
// 2 s, charges in a straight line for 3 s (deadly only then) and rests for
// 1 s before it watches again. The charge moves the transform itself, 10
// units a second; its kinematic body only carries the colliders along.
//
// A dead boar (`boarDead`, set by the trap) neither starts an attack nor
// kills: an attack under way when it dies ends at its next step, and its
// kill zone is off from then on.
class BoarBehaviour : public Behaviour {
public:
    static constexpr float kChargeSpeed = 10.0f;   // units per second along the world x axis
    static constexpr float kScale = 3.5f;          // the boar's size; the sign of x is its facing
    static constexpr double kWarningSeconds = 2.0;
    static constexpr double kChargeSeconds = 3.0;
    static constexpr double kStopSeconds = 1.0;
    static constexpr size_t kAttackSound = 0;
    static constexpr size_t kChargeSound = 1;
    static constexpr size_t kDeathSound = 2;

    Ref<DeathManager> deathManager;                          // scene-set; kills the character
    Ref<PlayerInteractionManager> playerInteractionManager;  // scene-set; source of playerHasBerry
    Ref<AnimationController> boarAnimator;                   // scene-set; "RamOn", "Charge", "Stop", "Death"
    Ref<SceneObject> player;                                 // scene-set; the character
    Ref<Collider> boarCollider;                              // scene-set, disabled; the kill zone, on only while charging
    Ref<Collider> boarTrigger;                               // scene-set, enabled; the detection zone, off during an attack
    bool boarDead = false;                                   // set by the trap; final
    std::vector<AudioClip> boarSounds;                       // scene-set; 0 attack, 1 charge, 2 death
    Ref<AudioSource> boarAudioSource;                        // the boar's own, fetched before the first frame
    bool chasePlayer = false;                                // an attack is under way
    bool charging = false;                                   // moving and deadly
    bool rightDirection = false;                             // stood right of the character: charges to the left

    static void Describe(TypeInfo<BoarBehaviour>& t);

    void OnFirstFrame() override;
    void OnPhysicsStep() override;
    void OnTriggerEnter(const Collision& other) override;
    void OnTriggerLeave(const Collision& other) override;

    // "PrepareForAttack": warning, charge, stop, re-arming.
    Sequence PrepareForAttack();
    // Faces the character; sets rightDirection.
    void LookAtPlayer();
    // The death sound (boarSounds entry 2); called by the trap.
    void PlayDeadSound();

private:
    // Starts an attack if the character carries the berry and none is under way.
    void Detect();
    void PlaySound(size_t index);
    void EndCharge();

    int playersInside = 0;  // character colliders inside the boar's triggers, from enters and leaves
};

}  // namespace lumivar
