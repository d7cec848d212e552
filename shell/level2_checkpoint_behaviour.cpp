/*
 * Brings a level into the state of its saved respawn point while the scene is being created.
 * OnCreate reads the number once and applies steps that add up: what an early point needs also
 * runs for the later ones, so point 5 runs every step. The steps work on objects set in the scene
 * and use those references unchecked.
 */
#include "shell/level2_checkpoint_behaviour.h"

#include "camera_light/butterfly_follow_player.h"
#include "camera_light/camera_follow.h"
#include "camera_light/level2_camera_manager.h"
#include "levels/mine/elevator_behaviour.h"
#include "platform/physics/rigid_body.h"
#include "platform/system/system_module.h"
#include "player/player_controller.h"
#include "player/player_death_timer.h"

namespace lumivar {

void Level2CheckpointBehaviour::Describe(TypeInfo<Level2CheckpointBehaviour>& t) {
    t.Field("checkpoints", &Level2CheckpointBehaviour::checkpoints);
    t.Field("player", &Level2CheckpointBehaviour::player);
    t.Field("playerAnimator", &Level2CheckpointBehaviour::playerAnimator);
    t.Field("playerEyes", &Level2CheckpointBehaviour::playerEyes);
    t.Field("wagon", &Level2CheckpointBehaviour::wagon);
    t.Field("wagonControlsUI", &Level2CheckpointBehaviour::wagonControlsUI);
    t.Field("playerControlsUI", &Level2CheckpointBehaviour::playerControlsUI);
    t.Field("butterfly", &Level2CheckpointBehaviour::butterfly);
    t.Field("butterflyAnimator", &Level2CheckpointBehaviour::butterflyAnimator);
    t.Field("butterflyFollowPlayer", &Level2CheckpointBehaviour::butterflyFollowPlayer);
    t.Field("cameraFollow", &Level2CheckpointBehaviour::cameraFollow);
    t.Field("level2CameraManager", &Level2CheckpointBehaviour::level2CameraManager);
    t.Field("playerDeathTimer", &Level2CheckpointBehaviour::playerDeathTimer);
    t.Field("elevatorBehaviour", &Level2CheckpointBehaviour::elevatorBehaviour);
    t.Field("firstCrystalWagon", &Level2CheckpointBehaviour::firstCrystalWagon);
    t.Field("firstWagonAtCrystal", &Level2CheckpointBehaviour::firstWagonAtCrystal);
    t.Field("firstCrystal", &Level2CheckpointBehaviour::firstCrystal);
    t.Field("firstWagonInteraction", &Level2CheckpointBehaviour::firstWagonInteraction);
}

void Level2CheckpointBehaviour::OnCreate() {
    const PreferenceStore& preferences = System(GetGame()).Preferences();
    if (!preferences.HasKey(playerPref)) return;

    const int point = preferences.GetInt(playerPref);
    // Returning before the first step leaves the scene exactly as it was set up, which is how the
    // ride gets to play.
    if (point < kFirstRespawnPoint || point > kLastRespawnPoint) return;  // the level plays from the ride

    SkipWagonSequence();
    // Comes after SkipWagonSequence, which still sets the butterfly up to follow; switching its
    // object off then takes it away.
    if (point > kFirstRespawnPoint) KillButterfly();
    MoveToCheckpoint(point);
    // Point 4, for example, skips the ride, removes the butterfly, moves to checkpoints[3] and
    // parks the wagon, but does not touch the lift.
    if (point >= kSecondCrystalWagonPoint) LeaveFirstWagonAtItsCrystal();
    if (point == kLastRespawnPoint) RaiseLift();
}

void Level2CheckpointBehaviour::SkipWagonSequence() {
    playerAnimator->SetEnabled(true);
    playerAnimator->SetTrigger("Skip Wagon");
    level2CameraManager->SetEnabled(false);

    cameraFollow->player = player;
    cameraFollow->target = player;
    cameraFollow->cameraOffset = Vec3(0.0f, 4.0f, -33.0f);

    butterflyFollowPlayer->SetEnabled(true);
    butterflyFollowPlayer->target = player;
    butterflyFollowPlayer->offset = Vec3(-4.0f, 10.0f, 0.0f);
    butterflyFollowPlayer->smoothTime = 0.5f;

    // These two components are looked up on the character and skipped when absent. A dynamic body
    // reacts to gravity and collisions, which he needs for walking on his own.
    if (PlayerController* controller = player->GetComponent<PlayerController>()) controller->SetEnabled(true);
    if (RigidBody* body = player->GetComponent<RigidBody>()) body->SetBodyType(BodyType::Dynamic);

    playerEyes->SetActive(true);
    wagon->SetActive(true);
    playerControlsUI->SetActive(true);
    wagonControlsUI->SetActive(false);

    playerDeathTimer->SetEnabled(true);
    butterflyAnimator->SetTrigger("Skip");
}

void Level2CheckpointBehaviour::KillButterfly() { butterfly->SetActive(false); }

void Level2CheckpointBehaviour::RaiseLift() { elevatorBehaviour->StandAtTop(); }

// Sets the end state directly instead of playing the clips again: the wagon goes to its marker,
// and both animations take their last pose.
void Level2CheckpointBehaviour::LeaveFirstWagonAtItsCrystal() {
    firstCrystalWagon->GetTransform().SetPosition(firstWagonAtCrystal->GetTransform().Position());
    firstCrystalWagon->ApplyLastPose();
    firstCrystal->ApplyLastPose();
    firstWagonInteraction->SetActive(false);
}

void Level2CheckpointBehaviour::MoveToCheckpoint(int checkpointID) {
    // Keys count from 1 and entries from 0, so key 5 reads checkpoints[4]. For key 0 the cast
    // wraps to the largest size_t, but the test for less than 1 has already refused it.
    const size_t entry = static_cast<size_t>(checkpointID - 1);
    if (checkpointID < 1 || entry >= checkpoints.size()) {
        GetGame().Log().Write(Label() + ": no respawn point " + std::to_string(checkpointID) + " in checkpoints (" +
                              std::to_string(checkpoints.size()) + " entries)");
        return;
    }
    Transform& character = player->GetTransform();
    character.SetPosition(checkpoints[entry]->GetTransform().Position());
    cameraFollow->GetTransform().SetPosition(character.Position());
}

}  // namespace lumivar
