/*
 * Decides, when the behaviour is created, whether the scene opens on the staged intro or straight
 * in play, and carries out the steps of either. OnCreate finds the checkpoint manager, then picks
 * SetBeginningSequence, which switches parts off, or SkipBeginningSequence, which puts them in
 * their playing state. StartGameSequence and BeginPlayerDescend come later, called from outside.
 * OnCreate has to run first, because the skip and the fall both use the manager it finds.
 */
#include "shell/start_sequence.h"

#include "camera_light/camera_follow.h"
#include "camera_light/lumivar_light_manager.h"
#include "platform/animation/animation_player.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/camera.h"
#include "player/player_controller.h"
#include "player/player_manager.h"
#include "shell/checkpoint_manager.h"
#include "shell/required_component.h"
#include "shell/tagged_lookup.h"

namespace lumivar {

// Scenes, clips and buttons refer to these strings, so a member can be renamed but its string must
// stay. checkpointManager has no entry because OnCreate finds it by tag.
void StartSequence::Describe(TypeInfo<StartSequence>& t) {
    t.Field("skipIntro", &StartSequence::skipIntro);
    t.Field("branch1", &StartSequence::branch1);
    t.Field("branch2", &StartSequence::branch2);
    t.Field("raven", &StartSequence::raven);
    t.Field("startCanvas", &StartSequence::startCanvas);
    t.Field("startButton", &StartSequence::startButton);
    t.Field("menuButton", &StartSequence::menuButton);
    t.Field("player", &StartSequence::player);
    t.Field("mainCamera", &StartSequence::mainCamera);
    t.Field("lumivarLight", &StartSequence::lumivarLight);
    t.Field("dustParticles", &StartSequence::dustParticles);
    t.Field("controlsCanvas", &StartSequence::controlsCanvas);
    t.Field("pauseMenu", &StartSequence::pauseMenu);
    t.Field("playerAnimator", &StartSequence::playerAnimator);
    t.Field("musicTextures", &StartSequence::musicTextures);
    t.Operation("SetBeginningSequence", &StartSequence::SetBeginningSequence);
    t.Operation("SkipBeginningSequence", &StartSequence::SkipBeginningSequence);
    t.Operation("StartGameSequence", &StartSequence::StartGameSequence);
    t.Operation("DisableDustParticles", &StartSequence::DisableDustParticles);
    t.Operation("BeginPlayerDescend", &StartSequence::BeginPlayerDescend);
}

void StartSequence::OnCreate() {
    checkpointManager = FindTagged<CheckpointManager>(GetGame(), "CheckpointManager");
    checkpointManager->AssignCheckpoints();

    // skipIntro wins over the checkpoint state: when it is set, the opening is skipped even at
    // state 0.
    if (skipIntro) {
        SkipBeginningSequence();
        skipIntro = false;
    } else if (checkpointManager->checkpointState != 0) {
        SkipBeginningSequence();
    } else {
        SetBeginningSequence();
    }
}

void StartSequence::SetBeginningSequence() {
    RequiredComponent<LumivarLightManager>(*player).SetEnabled(false);
    RequiredComponent<PlayerController>(*player).SetEnabled(false);
    // The follow has to be off here, or it would pull the camera out of the opening's shot towards
    // the character.
    RequiredComponent<CameraFollow>(*mainCamera).SetEnabled(false);
    RequiredComponent<Camera>(*mainCamera).fieldOfView = kOpeningFieldOfView;
    lumivarLight->SetActive(false);
}

void StartSequence::SkipBeginningSequence() {
    playerAnimator->Play("Idle");
    // Must come before the camera is placed below: the position read there has to be the one at
    // the checkpoint, not the one the scene file gave him.
    checkpointManager->MovePlayerToCheckpoint();
    PlayerManager& choreography = RequiredComponent<PlayerManager>(*player);
    choreography.AttachCameraToPlayer();
    RequiredComponent<LumivarLightManager>(*player).gameHasStarted = true;
    RequiredComponent<AnimationController>(*lumivarLight).SetEnabled(false);

    controlsCanvas->SetActive(true);
    startButton->SetActive(false);
    menuButton->SetActive(false);
    branch1->SetActive(false);
    branch2->SetActive(false);
    RequiredComponent<AnimationController>(*controlsCanvas).SetEnabled(false);

    // The camera starts on the character and the follow pulls it back to its
    // offset; it keeps its own depth, since a camera on the world's plane sees nothing.
    RequiredComponent<Camera>(*mainCamera).fieldOfView = kPlayingFieldOfView;
    Transform& view = mainCamera->GetTransform();
    const Vec3 character = player->GetTransform().Position();
    // With the character at (12, 3, 0) and the camera at z = -10, the camera goes to (12, 3, -10).
    view.SetPosition(Vec3(character.x, character.y, view.Position().z));

    // The scene's list can replace the two-entry default with a shorter one, so the size is
    // checked before entries 0 and 1 are used.
    if (musicTextures.size() < kAmbienceCount) throw MissingReference("the opening needs two ambience sources");
    musicTextures[0]->SetEnabled(false);
    musicTextures[1]->SetVolume(kAmbienceVolume);

    choreography.DisableStartElements();
    menuButton->SetActive(false);
    pauseMenu->SetActive(true);
}

// Returns at once: the fall comes later, when the animation's events lead to BeginPlayerDescend.
void StartSequence::StartGameSequence() {
    RequiredComponent<AnimationController>(Object()).SetEnabled(true);
    RequiredComponent<AudioSource>(*startCanvas).Play();
    startButton->SetActive(false);
    menuButton->SetActive(false);
    pauseMenu->SetActive(true);
}

void StartSequence::DisableDustParticles() { dustParticles->SetActive(false); }

void StartSequence::BeginPlayerDescend() {
    // The state is read at the moment of the fall, not remembered from OnCreate, so a checkpoint
    // chosen in the menu after the opening was set up still gets its own fall. On the first fall
    // the follow stays off, leaving the camera to the clip.
    if (checkpointManager->checkpointState <= 0) {
        playerAnimator->SetTrigger("StartFall");
        RequiredComponent<AnimationPlayer>(*mainCamera).Play("CameraDescend");
        return;
    }
    playerAnimator->SetTrigger("StartCheckpointFall");
    CameraFollow& follow = RequiredComponent<CameraFollow>(*mainCamera);
    follow.SetEnabled(true);
    follow.smoothTime = kCheckpointFallSmoothTime;
    RequiredComponent<RigidBody>(*player).SetBodyType(BodyType::Dynamic);
    raven->SetActive(false);
}

}  // namespace lumivar
