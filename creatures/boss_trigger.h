#pragma once

#include <vector>

#include "platform/animation/animation_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game.h"
#include "platform/physics/rigid_body.h"
#include "shell/music_manager.h"

namespace lumivar {

class LogsShockwave;
class PlayerController;

// Starts the boss fight when the character first walks in: the creature
// rises (its animator, disabled in the scene, plays the rise), the fight's
// opening music starts, the respawn point moves to the arena ("Level 3
// Checkpoint" 4), and the rise's shock wave throws the character back and
// knocks the logs about. The character is driven left until an event of his
// own animation clears `throwPlayer` (SwordTrigger). 3.5 s on the fight
// loop starts; at 4 s the creature is left to its follower and the attacks
// begin.
class BossTrigger : public Behaviour {
public:
    static constexpr int kFightLevelKey = 4;  // "Level 3 Checkpoint": resume in the arena

    Ref<AnimationController> hellCreatureAnimator;  // scene-set; the creature's, disabled until the rise
    Ref<AnimationController> playerAnimator;        // scene-set; the character's, "Shock Wave"
    Ref<AudioSource> risingSound;                   // scene-set; the rise
    Ref<PlayerController> playerController;         // scene-set; off while the character is thrown
    Ref<RigidBody> playerRB2D;                      // scene-set; the character's
    Ref<SceneObject> bossAttackTrigger;             // scene-set; the BossAttackBehaviour's, inactive until the rise ends
    std::vector<Ref<LogsShockwave>> logsShockwaves; // scene-set; logs knocked by the shock wave
    Ref<AudioSource> hellCreatureExplosionSound;    // the own object's, fetched before the first frame
    bool throwPlayer = false;                       // the character is being thrown; cleared from outside
    bool triggered = false;                         // the fight has started
    Ref<MusicManager> musicManager;                 // found before the first frame by the tag "MusicManager"
    Ref<AudioSource> startFight;                    // music slot 10 (fight start)
    Ref<AudioSource> fightLoop;                     // music slot 11 (fight loop)
    Ref<AudioSource> endFight;                      // music slot 12 (fight end)

    static void Describe(TypeInfo<BossTrigger>& t);

    void OnFirstFrame() override;
    void OnPhysicsStep() override;
    void OnTriggerEnter(const Collision& other) override;

    void ActivateBoss();
    Sequence DisableAnimator();
};

}  // namespace lumivar
