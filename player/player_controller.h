#pragma once

#include "platform/core/game.h"
#include "player/walking_core.h"

namespace lumivar {

// Moves the human character: walks left or right at a fixed speed while a
// movement control is held, jumps up or sideways with an upward impulse,
// and faces the direction of travel (the walking core). It reads no input
// itself; the scene binds the on-screen controls to its operations.
//
// Disabling it stops the walking of each physics step and the jumps: the
// operations still set the flags and the contact handlers still keep canJump
// and isJumping, so enabling it again resumes whatever the flags say.
//
// Walls stop him: a wall cancels the walk in every physics step that it
// touches him, except the first step of a fresh press.
class PlayerController : public Behaviour, public WalkingCore<PlayerController> {
public:
    static constexpr float kWalkSpeed = 15.0f;
    static constexpr WalkRules kWalkRules{.walkSpeed = kWalkSpeed,
                                          .facing = FacingAxis::X,
                                          .jumpSpeed = 3500.0f,  // not scene-set
                                          .sideJumpTrigger = "JumpSide",
                                          .upJumpTrigger = "JumpUpwards",
                                          .jumpsOnlyWhenEnabled = true,
                                          .wallsStopTheWalk = true};

    static void Describe(TypeInfo<PlayerController>& t);

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnPhysicsStep() override;
    void OnContactBegin(const Collision& other) override;
    void OnContactContinue(const Collision& other) override;
    void OnContactEnd(const Collision& other) override;

    void PressedJump();
    void DesktopJump();
    void JumpStarted() {}  // the human's jump makes no sound of its own
};

}  // namespace lumivar
