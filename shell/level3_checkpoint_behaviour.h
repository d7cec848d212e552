#pragma once

#include <vector>

#include "platform/animation/animation_controller.h"
#include "platform/animation/animation_player.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game.h"

namespace lumivar {

class BossTrigger;
class CameraFollow;
class MusicManager;
class PlayerController;
class PlayerInteractionManager;
class RopeBridge;

// Scene 2's loader. Every load of the scene creates it, and on creation it
// reads "Level 3 Checkpoint" once and puts the level into the state of that
// respawn point: absent prepares nothing; 0 (or anything outside 1-5) plays
// the opening; 1 is the fox past the broken bridge, the body lying below;
// 2-5 replay the convoy near its end, 3 and 4 with the sword in hand, 4
// and 5 without the rolling stone, 5 with the weather gone and the boss's
// rise disarmed after the fight.
// It writes no save key, so a death reloads the same point.
class Level3CheckpointBehaviour : public Behaviour {
public:
    static constexpr int kFirstRespawnPoint = 1;
    static constexpr int kLastRespawnPoint = 5;
    static constexpr float kConvoyNormalizedSpeed = 0.96f;
    static constexpr float kSequence2Delay = 44.0f;  // seconds from the fox's load to music slot 8

    std::vector<Ref<SceneObject>> checkpoints;        // scene-set; respawn points, entry k - 1 for key k
    Ref<SceneObject> mainPlayer;                      // scene-set; the human character
    Ref<SceneObject> foxPlayer;                       // scene-set; the fox
    Ref<SceneObject> playerRagdoll;                   // scene-set; template of the character's ragdoll
    Ref<SceneObject> ragdollSpawnPos;                 // scene-set; where the body lies at key 1
    Ref<CameraFollow> cameraFollow;                   // scene-set; the main camera's
    Ref<RopeBridge> ropeBridge;                       // scene-set; broken at key 1
    Ref<SceneObject> dustTrailForFox;                 // scene-set; the scene objects switched here
    Ref<SceneObject> playerCanvas;
    Ref<SceneObject> foxCanvas;
    Ref<SceneObject> rollingStone;
    Ref<SceneObject> levelTitleCanvas;
    Ref<SceneObject> blizzardEffect;
    Ref<SceneObject> fogEffect;
    Ref<PlayerInteractionManager> playerInteractionManager;  // scene-set; gives the sword back
    Ref<AnimationController> playerAnimator;          // scene-set; the character's, "Beginning"
    Ref<PlayerController> playerController;           // scene-set; the character's
    Ref<AnimationPlayer> demonConvoyAnimation;        // scene-set; the convoy's, clip "Demon Convoy"
    Ref<BossTrigger> bossTrigger;                     // scene-set; disarmed at key 5, the boss being dead
    Ref<SceneObject> player;                          // the transform played: the character, or the fox
    Ref<MusicManager> musicManager;                   // found before the first frame by the tag "MusicManager"
    Ref<AudioSource> sequence2;                       // music slot 8 (sequence 2)

    static void Describe(TypeInfo<Level3CheckpointBehaviour>& t);

    void OnCreate() override;
    void OnFirstFrame() override;

    void TakeSword();
    void SwitchToFox();
    // Puts the played transform at respawn point `checkpointID` and the camera
    // on it. A list too short for it is a scene fault: one log line, nothing moves.
    void MoveToCheckpoint(int checkpointID);
    void PrepareFirstPuzzle();
    void PrepareDemonConvoyDeath(bool withFog = true);
    void DisableRollingStone();
    void PrepareFinalPart();
    Sequence PlaySequence2();
    Sequence LateStart();
};

}  // namespace lumivar
