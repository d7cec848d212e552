#pragma once

#include "camera_light/camera_follow.h"
#include "platform/animation/animation_controller.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game.h"
#include "platform/physics/rigid_body.h"

namespace lumivar {

class CheckpointManager;
class MusicManager;
class RavenFlyAway;

// The character's scripted moments in Level 1: the opening descent through
// the breaking branches, the hand-over of control, camera and music to the
// player, the first checkpoint, and the deer's throw in the first puzzle.
// Animation events of the character's clips call almost every operation, so
// the clips' timing is the choreography's; each operation acts at once and
// none waits. Only the deer's throw acts on its own: while
// `playerHitFlyLeft` is set, every physics step drives the body left.
class PlayerManager : public Behaviour {
public:
    static constexpr Vec2 kFlyLeftVelocity{-15.0f, 2.0f};
    static constexpr float kFollowSmoothTime = 0.3f;
    static constexpr float kPlayingFieldOfView = 35.0f;
    static constexpr float kMusicFadeSeconds = 5.0f;

    Ref<SceneObject> startSequence;          // scene-set; the opening's set-up objects, hidden when play begins
    Ref<SceneObject> lumivarLight;           // scene-set; the companion light
    Ref<SceneObject> controlsCanvas;         // scene-set; the on-screen controls, with an animation controller
    Ref<CameraFollow> cameraFollow;          // scene-set; the main camera's follower
    Ref<RigidBody> rb2d;                     // scene-set; the character's body
    Ref<SceneObject> branch1;                // scene-set; the opening's branches, each with a legacy clip and a sound
    Ref<SceneObject> branch2;
    Ref<SceneObject> landingParticleEffect;  // scene-set; the landing's dust, inactive until the landing
    Ref<SceneObject> torch;                  // scene-set; the torch carried in the first puzzle (a body and a legacy clip)
    Ref<SceneObject> startDesktopButtons;    // scene-set; the desktop start screen's buttons
    Ref<RavenFlyAway> ravenFlyScript;        // scene-set; the raven, sent off by the second branch
    Ref<AudioSource> windSwoosh;             // scene-set; the wind of the descent
    AudioClip branch2BreakFinal;             // scene-set; the second branch's final crack
    Ref<AnimationController> playerAnimator;  // the character's own, fetched before the first frame
    Ref<MusicManager> musicManager;          // found by the tag "MusicManager" before the first frame
    Ref<AudioSource> level1melody;           // music slot 3, taken from the music manager before the first frame
    bool playerHitFlyLeft = false;           // the deer's throw drives the body left; also set by the garden ambush
    Ref<CheckpointManager> checkpointManager;  // found by the tag "CheckpointManager" on creation

    static void Describe(TypeInfo<PlayerManager>& t);

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnPhysicsStep() override;

    void FirstBranchBreak();
    void SecondBranchBreak();
    void BeginDescend();
    void Branch2Fall();
    void FirstCheckpoint();
    void PauseAnimation();
    void ShowControlsOnCheckpointDescend();
    // Control, camera and light to the player: follow on, counter on, walking on,
    // the light left where it stands, field of view 35.
    void AttachCameraToPlayer();
    void DisableStartElements();
    void ActivateFirstLumivarLight();
    // The title theme out, the background layer down, and the music of the
    // checkpoint state's stretch in: the forest theme for 4-7, the melody for 8-11.
    void CallFadeOut();
    void DeerThrowPlayer();
    void PlayerFallFromDeer();
    void PlayerHitByDeer();
    void PlayerStandUpAfterDeerHit();

private:
    void PlayBranch(SceneObject& branch);
    void ShowControls(const char* trigger);
    void Fade(const Ref<AudioSource>& slot, float volume);
    template <typename T>
    T& Own() const;  // a component of the character that the choreography needs
};

}  // namespace lumivar
