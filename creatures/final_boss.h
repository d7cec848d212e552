#pragma once

#include "platform/animation/animation_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game.h"
#include "platform/physics/rigid_body.h"
#include "shell/music_manager.h"

namespace lumivar {

class BossAttackBehaviour;
class CameraShake;
class PlayerController;

// The boss takes sword hits: each shakes the camera and leaves a small blood
// splat on it; the third kills it. Its death ends the fight music, throws
// the character left for half a second and places him at `relocationPoint`,
// clears the weather and takes the sword away (checkpoint 21, "Level 3
// Checkpoint" 5); control comes back 6 s after the death. He is placed at
// rest: the throw's speed does not carry on past the relocation. The dead
// creature goes with the overlay's flash, so nothing hangs in the air of the
// arena he can walk back into.
//
// A dead boss ignores further hits (the sword, detached, may still touch it)
// and stops attacking at once.
class FinalBoss : public Behaviour {
public:
    static constexpr int kStartHealth = 3;
    static constexpr int kDeathCheckpoint = 21;
    static constexpr int kDeathLevelKey = 5;  // "Level 3 Checkpoint": resume after the fight

    int bossHealth = kStartHealth;                 // 3 on construction and again before the first frame
    Ref<SceneObject> relocationPoint;              // scene-set; where the character is put after the death
    Ref<SceneObject> player;                       // scene-set; the human character
    Ref<CameraShake> cameraShake;                  // scene-set; "ShakeNormal" per hit, "ShakeSuper" at the death
    Ref<SceneObject> blizzardEffect;               // scene-set; the weather, off after the death
    Ref<SceneObject> fogEffect;
    Ref<SceneObject> sword;                        // scene-set; the sword in the character's hand
    Ref<AnimationController> UICanvasAnimator;     // scene-set; the overlay's, "Boss Death"
    Ref<AnimationController> playerAnimator;       // scene-set; the character's, "Shock Wave"
    Ref<RigidBody> playerRB2D;                     // scene-set; the character's
    Ref<PlayerController> playerController;        // scene-set
    Ref<SceneObject> smallBlood;                   // scene-set; templates of the splats
    Ref<SceneObject> largeBlood;
    bool throwPlayer = false;                      // the character is being thrown
    Ref<MusicManager> musicManager;                // found before the first frame by the tag "MusicManager"
    Ref<AudioSource> startFight;                   // music slot 10 (fight start)
    Ref<AudioSource> fightLoop;                    // music slot 11 (fight loop)
    Ref<AudioSource> endFight;                     // music slot 12 (fight end)
    Ref<BossAttackBehaviour> bossAttack;           // scene-set; the attacks, stopped at the death

    static void Describe(TypeInfo<FinalBoss>& t);

    void OnFirstFrame() override;
    void OnPhysicsStep() override;
    void OnTriggerEnter(const Collision& other) override;

    void BossDie();
    Sequence BossDeathDelay();
    Sequence DisableWeatherEffects();
    void SpawnSmallBloodSplat();

private:
    // Hidden, not deactivated: its death's own sequences still run on it.
    void HideDeadCreature();
};

}  // namespace lumivar
