#pragma once

#include "platform/animation/animation_controller.h"
#include "platform/core/game.h"
#include "platform/physics/rigid_body.h"

namespace lumivar {

// Moves the human character: walks left or right at a fixed speed while a
// movement control is held, jumps up or sideways with an upward impulse,
// and faces the direction of travel. It reads no input itself; the scene
// binds the on-screen controls to its operations.
//
// Disabling it stops the walking of each physics step and the jumps: the
// operations still set the flags and the contact handlers still keep canJump
// and isJumping, so enabling it again resumes whatever the flags say.
//
// A wall cancels the walk in every physics step that it touches him, except
// the first step of a fresh press: contacts are found before a step moves
// the bodies, so the wall he walks away from is still reported once after
// the step that took him off it.
class PlayerController : public Behaviour {
public:
    static constexpr float kWalkSpeed = 15.0f;
    static constexpr float kJumpPause = 1.0f;  // seconds of game time between two jumps

    Ref<RigidBody> rb2d;                         // the character's dynamic body, fetched on creation
    Ref<AnimationController> playerAnimator;     // fetched on creation
    bool movingRight = false;                    // the right control is held
    bool movingLeft = false;                     // the left control is held (wins over right)
    bool canJump = false;                        // set by a contact with a non-wall; cleared by a jump and by walls
    bool isJumping = false;                      // a sideways jump is under way, until a contact continues
    float jumpDelay = 0.0f;                      // a jump may start only when game time is strictly greater
    float jumpSpeed = 3500.0f;                   // the jump impulse; not scene-set

    static void Describe(TypeInfo<PlayerController>& t);

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnPhysicsStep() override;
    void OnContactBegin(const Collision& other) override;
    void OnContactContinue(const Collision& other) override;
    void OnContactEnd(const Collision& other) override;

    void PressedMoveLeft();
    void PressedMoveRight();
    void ReleasedMoveButton();
    void PressedJump();
    void DesktopJump();
    void JumpLeft();
    void JumpRight();
    void JumpUpwards();
    void MovePlayerLeft();
    void MovePlayerRight();
    bool IsJumping() const { return isJumping; }

private:
    bool JumpAllowed() const;
    void JumpSideways(float facing);
    void Walk(float direction);
    void TouchingWall();

    bool pressedSinceWalk_ = false;  // a movement control was pressed after the last walking step
    bool firstWalkStep_ = false;     // this physics step is the first walk of a fresh press
};

}  // namespace lumivar
