#pragma once

#include "platform/animation/animation_controller.h"
#include "platform/animation/animation_player.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/particle_system.h"

namespace lumivar {

class ButterflyFollowPlayer;
class CameraFollow;
class PlayerDeathTimer;

// The mine wagon that opens Level 2 with the character lying in it. After the
// opening camera move the first key or button held stands him up; from then
// on the wagon's own on-screen controls roll it left and right until the log
// bridge takes over. Its fall animation throws the character out and records
// the level's first checkpoint. It reads no key of its own except the start.
class WagonController : public Behaviour {
public:
    static constexpr float kRideSpeed = 2.0f;
    static constexpr int kThrownOutCheckpoint = 11;
    static constexpr int kThrownOutLevelKey = 1;

    bool detectStartInput = false;              // waiting for the start input; set by the opening's last event
    bool canMove = false;                       // the controls drive the wagon: from the stand-up to the log bridge
    Ref<AnimationController> chapterTextAnimator;  // the chapter title; "Hide Text"
    Ref<AnimationController> playerAnimator;    // the character's; "Stand Up" and "Fall"
    Ref<AnimationPlayer> rockAnimation;         // the loose rock, played when the ride starts
    bool movingRight = false;                   // the right control is held
    bool movingLeft = false;                    // the left control is held (at most one of the two)
    Ref<SceneObject> player;                    // the human character
    Ref<SceneObject> playerDestination;         // where he lands when thrown out
    Ref<CameraFollow> cameraFollow;             // the main camera's follow
    Ref<RigidBody> playerRB;                    // the character's body
    Ref<ButterflyFollowPlayer> butterflyFollowPlayer;  // the guiding butterfly's follow
    Ref<PlayerDeathTimer> playerDeathTimer;     // disabled during the ride, enabled when he is thrown out
    Ref<ParticleSystem> wagonSmoke;             // dust behind the moving wagon
    Ref<AudioSource> fall1;                     // played by the fall animation's events
    Ref<AudioSource> fall2;
    Ref<AudioSource> fall3;
    Ref<AudioSource> wagonDragSound;            // the rolling wagon
    Ref<RigidBody> rb2d;                        // the wagon's own body, taken before the first frame

    static void Describe(TypeInfo<WagonController>& t);

    void OnFirstFrame() override;
    void OnFrame() override;
    void OnPhysicsStep() override;

    void PressedMoveLeft();
    void PressedMoveRight();
    void ReleasedMoveButton();
    void PressedJump() {}  // the wagon cannot jump
    void DesktopJump() {}
    void StopMovement();
    void PlayerFallFromWagon();
    void PlayWagonFall1Sound();
    void PlayBrickSound();
    void PlayWagonFall2Sound();

    // "PlayerStandUp": the character gets up, then the ride starts.
    Sequence PlayerStandUp();

private:
    void Roll(float direction);
};

}  // namespace lumivar
