/*
 * Carries out the scripted steps of the opening, the hand-over to the player and the deer's
 * attack, each as a short operation called from outside. The opening plays branch, wind and
 * landing effects, then AttachCameraToPlayer enables following, the light counter and walking.
 * CallFadeOut picks the music from the checkpoint state. The deer's throw spans several calls:
 * DeerThrowPlayer disables walking and starts the flight, PlayerFallFromDeer ends the flight, and
 * PlayerStandUpAfterDeerHit restores walking.
 */
#include "player/player_manager.h"

#include "camera_light/lumivar_light_manager.h"
#include "creatures/raven_fly_away.h"
#include "platform/animation/animation_player.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"
#include "player/player_controller.h"
#include "shell/checkpoint_manager.h"
#include "shell/music_manager.h"
#include "shell/required_component.h"
#include "shell/tagged_lookup.h"
#include "shell/title_music_controller.h"

namespace lumivar {

namespace {

// Throws when there is no main camera, so callers can use the reference without a check.
Camera& TheMainCamera(Game& game) {
    Camera* camera = MainCamera(game);
    if (camera == nullptr) throw MissingReference("no main camera");
    return *camera;
}

void PlayCameraClip(Game& game, const char* clip) {
    RequiredComponent<AnimationPlayer>(TheMainCamera(game).Object()).Play(clip);
}

}  // namespace

void PlayerManager::Describe(TypeInfo<PlayerManager>& t) {
    t.Field("startSequence", &PlayerManager::startSequence);
    t.Field("lumivarLight", &PlayerManager::lumivarLight);
    t.Field("controlsCanvas", &PlayerManager::controlsCanvas);
    t.Field("cameraFollow", &PlayerManager::cameraFollow);
    t.Field("rb2d", &PlayerManager::rb2d);
    t.Field("branch1", &PlayerManager::branch1);
    t.Field("branch2", &PlayerManager::branch2);
    t.Field("landingParticleEffect", &PlayerManager::landingParticleEffect);
    t.Field("torch", &PlayerManager::torch);
    t.Field("startDesktopButtons", &PlayerManager::startDesktopButtons);
    t.Field("ravenFlyScript", &PlayerManager::ravenFlyScript);
    t.Field("windSwoosh", &PlayerManager::windSwoosh);
    // The clip is held by value rather than through a Ref, so it is registered with its own
    // parser.
    t.Custom("branch2BreakFinal", &PlayerManager::branch2BreakFinal, ParseAudioClip);
    t.Field("playerHitFlyLeft", &PlayerManager::playerHitFlyLeft);
    t.Operation("FirstBranchBreak", &PlayerManager::FirstBranchBreak);
    t.Operation("SecondBranchBreak", &PlayerManager::SecondBranchBreak);
    t.Operation("BeginDescend", &PlayerManager::BeginDescend);
    t.Operation("Branch2Fall", &PlayerManager::Branch2Fall);
    t.Operation("FirstCheckpoint", &PlayerManager::FirstCheckpoint);
    t.Operation("PauseAnimation", &PlayerManager::PauseAnimation);
    t.Operation("ShowControlsOnCheckpointDescend", &PlayerManager::ShowControlsOnCheckpointDescend);
    t.Operation("AttachCameraToPlayer", &PlayerManager::AttachCameraToPlayer);
    t.Operation("DisableStartElements", &PlayerManager::DisableStartElements);
    t.Operation("ActivateFirstLumivarLight", &PlayerManager::ActivateFirstLumivarLight);
    t.Operation("CallFadeOut", &PlayerManager::CallFadeOut);
    t.Operation("DeerThrowPlayer", &PlayerManager::DeerThrowPlayer);
    t.Operation("PlayerFallFromDeer", &PlayerManager::PlayerFallFromDeer);
    t.Operation("PlayerHitByDeer", &PlayerManager::PlayerHitByDeer);
    t.Operation("PlayerStandUpAfterDeerHit", &PlayerManager::PlayerStandUpAfterDeerHit);
}

// Defined here although declared in the header, so its uses have to stay in this source file
// unless the definition moves.
template <typename T>
T& PlayerManager::Own() const {
    return RequiredComponent<T>(Object());
}

void PlayerManager::OnCreate() { checkpointManager = FindTagged<CheckpointManager>(GetGame(), "CheckpointManager"); }

void PlayerManager::OnFirstFrame() {
    // The animator and the music manager may both be absent at this point, leaving their
    // references empty. PauseAnimation and CallFadeOut use them without a check, so they belong to
    // scenes that have them.
    if (AnimationController* animator = GetComponent<AnimationController>())
        playerAnimator = animator->SelfRef<AnimationController>();
    musicManager = FindTagged<MusicManager>(GetGame(), "MusicManager");
    if (musicManager) level1melody = musicManager->Slot(kLevel1MelodySlot);
}

void PlayerManager::OnPhysicsStep() {
    // Rewritten on every step, so gravity cannot bend the flight: half a second carries him about
    // 7.5 units left and 1 up.
    if (playerHitFlyLeft) rb2d->SetVelocity(kFlyLeftVelocity);
}

void PlayerManager::PlayBranch(SceneObject& branch) {
    RequiredComponent<AnimationPlayer>(branch).Play();
    RequiredComponent<AudioSource>(branch).Play();
}

void PlayerManager::FirstBranchBreak() { PlayBranch(*branch1); }

void PlayerManager::SecondBranchBreak() {
    PlayBranch(*branch2);
    ravenFlyScript->FlyAway();
}

void PlayerManager::BeginDescend() { windSwoosh->Play(); }

void PlayerManager::Branch2Fall() {
    AudioSource& crack = RequiredComponent<AudioSource>(*branch2);
    // Replaces the sound that SecondBranchBreak played from the same source, so the clip must be
    // set before Play.
    crack.SetClip(branch2BreakFinal);
    crack.Play();
    landingParticleEffect->SetActive(true);
}

void PlayerManager::FirstCheckpoint() {
    FindTagged<CheckpointManager>(GetGame(), "CheckpointManager")->ProgressToNextCheckpoint();
}

void PlayerManager::ShowControls(const char* trigger) {
    controlsCanvas->SetActive(true);
    RequiredComponent<AnimationController>(*controlsCanvas).SetTrigger(trigger);
    PlayCameraClip(GetGame(), "IncreaseFOV");
}

void PlayerManager::PauseAnimation() {
    // Speed 0 holds the current pose, and with it the clip's later events, until the speed is
    // raised again.
    playerAnimator->speed = 0.0f;
    ShowControls("Chapter1");
}

void PlayerManager::ShowControlsOnCheckpointDescend() { ShowControls("Checkpoint"); }

void PlayerManager::AttachCameraToPlayer() {
    cameraFollow->SetEnabled(true);
    cameraFollow->smoothTime = kFollowSmoothTime;

    LumivarLightManager& counter = Own<LumivarLightManager>();
    counter.SetEnabled(true);
    counter.gameHasStarted = true;

    Own<PlayerController>().SetEnabled(true);

    // From here the light stays where it is; its follower only turns it.
    RequiredComponent<AnimationController>(*lumivarLight).SetEnabled(false);

    Camera& camera = TheMainCamera(GetGame());
    camera.fieldOfView = kPlayingFieldOfView;
    RequiredComponent<CameraFollow>(camera.Object()).SetEnabled(true);
}

void PlayerManager::DisableStartElements() {
    startSequence->SetActive(false);
    startDesktopButtons->SetActive(false);
}

void PlayerManager::ActivateFirstLumivarLight() { lumivarLight->SetActive(true); }

// Returns at once while the fade runs on for five seconds. CallFadeOut starts up to three under
// the same sequence name and relies on them running side by side.
void PlayerManager::Fade(const Ref<AudioSource>& slot, float volume) {
    StartSequence("StartFade", TitleMusicController::StartFade(slot, kMusicFadeSeconds, volume));
}

void PlayerManager::CallFadeOut() {
    const MusicManager& music = *musicManager;
    Fade(music.Slot(kTitleThemeSlot), 0.0f);
    Fade(music.Slot(kBackgroundLayerSlot), 0.15f);

    // State 5 brings the forest theme to 0.85 and state 9 the melody to 0.53; a state below 4 or
    // above 11 gets just the two fades above.
    const int state = checkpointManager->checkpointState;
    if (state >= 4 && state <= 7) Fade(music.Slot(kForestThemeSlot), 0.85f);
    if (state >= 8 && state <= 11) {
        // The melody is started here before its fade, whereas the forest theme just has its volume
        // changed and must already be playing to be heard.
        level1melody->Play();
        Fade(level1melody, 0.53f);
    }
}

void PlayerManager::DeerThrowPlayer() {
    playerHitFlyLeft = true;
    // Walking is switched off so that it does not compete with the velocity OnPhysicsStep writes
    // during the flight.
    Own<PlayerController>().SetEnabled(false);

    // Detached first, so the torch falls on its own path instead of being carried along with him.
    // The dynamic body lets it drop and the added collider lets it land;
    // PlayerInteractionManager::ReturnTorchToHand undoes these changes.
    torch->GetTransform().SetParent(nullptr);
    RequiredComponent<AnimationPlayer>(*torch).Play();
    RequiredComponent<RigidBody>(*torch).SetBodyType(BodyType::Dynamic);
    torch->AddComponent<BoxCollider>();
}

// Ends the forced velocity but leaves walking disabled, so he falls and lies without responding to
// the controls until he stands up.
void PlayerManager::PlayerFallFromDeer() { playerHitFlyLeft = false; }

void PlayerManager::PlayerHitByDeer() {
    LumivarLightManager& counter = Own<LumivarLightManager>();
    counter.playerHasTorch = false;
    counter.startDeathSequence = true;
    // Started on the counter rather than on this behaviour, so the sequence belongs to the object
    // whose flags were just set.
    counter.StartSequence("DeathDelay", counter.DeathDelay());
}

void PlayerManager::PlayerStandUpAfterDeerHit() { Own<PlayerController>().SetEnabled(true); }

}  // namespace lumivar
