#pragma once

#include <vector>

#include "platform/animation/animation_controller.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game.h"
#include "platform/physics/rigid_body.h"

namespace lumivar {

// Moves the fox the player controls after the soul transfer: runs left or
// right at a fixed speed while a control is held, jumps with an upward
// impulse, and climbs walls inside "FoxWall" triggers while the jump (Space, or
// whatever the player bound) is held or the on-screen jump latched a climb. Facing flips the z of its
// scale (the fox's rig is turned a quarter about y, so its local z is the
// world's x). Once kicked by the demon it flies up and to the right.
//
// The body, animator and footstep source are taken on creation: the fox is
// active, with this controller disabled, during the walk-in, and its
// contacts still arrive then.
class FoxController : public Behaviour {
public:
    static constexpr float kRunSpeed = 15.0f;
    static constexpr float kClimbSpeed = 15.0f;
    static constexpr float kJumpPause = 1.0f;  // seconds of game time between two jumps
    static constexpr int kFootstepCount = 5;

    bool movingRight = false;         // the right control is held
    bool movingLeft = false;          // the left control is held; at most one of the two
    bool canJump = false;             // set whenever a contact begins; cleared when a jump starts
    bool isJumping = false;           // a sideways jump is under way, until a contact continues
    bool pressedMobileJump = false;   // the on-screen jump latched a climb at a wall
    bool canClimbWalls = false;       // inside a "FoxWall" trigger
    float jumpDelay = 0.0f;           // a jump may start only when game time is strictly greater
    float jumpSpeed = 4500.0f;        // the upward jump impulse
    bool foxKicked = false;           // set by the demon; never cleared
    std::vector<AudioClip> footstepSounds =
        std::vector<AudioClip>(kFootstepCount);  // scene-set footstep clips
    Ref<AudioSource> audioSource;     // the own object's; plays the footsteps
    Ref<AudioSource> foxJumpSound;    // scene-set
    Ref<AudioSource> climbWallSound;  // scene-set
    Ref<RigidBody> rb2d;              // the own object's
    Ref<AnimationController> foxAnimator;  // the own object's

    static void Describe(TypeInfo<FoxController>& t);

    void OnCreate() override;
    void OnPhysicsStep() override;
    void OnContactBegin(const Collision& other) override;
    void OnContactContinue(const Collision& other) override;
    void OnTriggerStay(const Collision& other) override;
    void OnTriggerLeave(const Collision& other) override;

    // The fox canvas's buttons.
    void PressedMoveLeft();
    void PressedMoveRight();
    void ReleasedFoxMoveButton();
    void PressedJump();
    // The fox's animation events.
    void PlayRandomFootstepSound();
    void PlayJumpSound();

    void DesktopJump();
    void MovePlayerLeft();
    void MovePlayerRight();
    void ClimbWall();
    void JumpLeft();
    void JumpRight();
    void JumpUpwards();
    bool IsJumping() const { return isJumping; }

private:
    bool JumpAllowed() const;
    void ChooseJump();
    void JumpSideways(float facing);
    void Run(float direction);
    void Face(float direction);
    bool JumpHeld() const;

    bool jumpHeldFromClimb_ = false;  // the jump has been held since the fox climbed on it
};

}  // namespace lumivar
