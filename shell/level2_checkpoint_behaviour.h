#pragma once

#include <string_view>
#include <vector>

#include "platform/animation/animation_controller.h"
#include "platform/animation/animation_player.h"
#include "platform/core/game.h"
#include "shell/save_keys.h"

namespace lumivar {

class ButterflyFollowPlayer;
class CameraFollow;
class ElevatorBehaviour;
class Level2CameraManager;
class PlayerDeathTimer;

// Scene 1's loader. Every load of the scene creates it, and on creation it
// reads "Level 2 Checkpoint" once: absent or 0 (or anything outside 1-5)
// leaves the level to play from the wagon ride; 1-5 skip the ride, 2-5 also
// take the butterfly away (it died in the lava), 4 and 5 leave the first
// crystal wagon at its lit crystal, 5 puts the lift at the top where its
// ride left him, and the character and the camera go to that respawn point.
// It writes no save key, so a death reloads the same point.
class Level2CheckpointBehaviour : public Behaviour {
public:
    static constexpr int kFirstRespawnPoint = 1;
    static constexpr int kSecondCrystalWagonPoint = 4;
    static constexpr int kLastRespawnPoint = 5;

    std::vector<Ref<SceneObject>> checkpoints;         // respawn points; entry k - 1 for key k
    Ref<SceneObject> player;                           // the character
    Ref<AnimationController> playerAnimator;           // his; "Skip Wagon"
    Ref<SceneObject> playerEyes;                       // shown after the wagon cinematic
    Ref<SceneObject> wagon;                            // the mine wagon
    Ref<SceneObject> wagonControlsUI;                  // the wagon's on-screen controls
    Ref<SceneObject> playerControlsUI;                 // the walking controls
    Ref<SceneObject> butterfly;                        // the guiding butterfly
    Ref<AnimationController> butterflyAnimator;        // its; "Skip"
    Ref<ButterflyFollowPlayer> butterflyFollowPlayer;  // its follow
    Ref<CameraFollow> cameraFollow;                    // the main camera's follow
    Ref<Level2CameraManager> level2CameraManager;      // the opening cinematic
    Ref<PlayerDeathTimer> playerDeathTimer;            // the character's darkness timer
    Ref<ElevatorBehaviour> elevatorBehaviour;          // the lift; raised for the top respawn point
    Ref<AnimationPlayer> firstCrystalWagon;            // the first crystal wagon's; its roll into the crystal
    Ref<SceneObject> firstWagonAtCrystal;              // where that roll leaves the wagon
    Ref<AnimationPlayer> firstCrystal;                 // the first crystal's; its light
    Ref<SceneObject> firstWagonInteraction;            // the wagon's take range, gone once it was pushed

    static void Describe(TypeInfo<Level2CheckpointBehaviour>& t);

    void OnCreate() override;

    void SkipWagonSequence();
    void KillButterfly();
    // The lift's ride brought him to the last respawn point: without the lift
    // there, the way back drops him into its shaft.
    void RaiseLift();
    // Past the first crystal wagon: it stands at its lit crystal, as he left
    // it, and cannot be taken again (which would record the earlier key).
    void LeaveFirstWagonAtItsCrystal();
    // Puts the character at respawn point `checkpointID` and the camera on him.
    // A list too short for it is a scene fault: one log line, nothing moves.
    void MoveToCheckpoint(int checkpointID);

private:
    std::string_view playerPref = save_keys::kLevel2Checkpoint;  // the level key read
};

}  // namespace lumivar
