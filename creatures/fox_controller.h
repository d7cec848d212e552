#pragma once

#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "player/walking_core.h"

namespace lumivar {

// Moves the fox the player controls after the soul transfer: runs and
// jumps as the walking core does, and climbs walls inside "FoxWall" triggers
// while the jump (Space, or whatever the player bound) is held or the
// on-screen jump latched a climb. Facing flips the z of its scale (the fox's
// rig is turned a quarter about y, so its local z is the world's x). Once
// kicked by the demon it flies up and to the right.
//
// The body, animator and footstep source are taken on creation: the fox is
// active, with this controller disabled, during the walk-in, and its
// contacts still arrive then.
class FoxController : public Behaviour, public WalkingCore<FoxController> {
public:
    static constexpr float kRunSpeed = 15.0f;
    static constexpr WalkRules kWalkRules{.walkSpeed = kRunSpeed,
                                          .facing = FacingAxis::Z,
                                          .jumpSpeed = 4500.0f,
                                          .sideJumpTrigger = "Jump",
                                          .upJumpTrigger = "Jump",
                                          .jumpsOnlyWhenEnabled = false,
                                          .wallsStopTheWalk = false};
    static constexpr float kClimbSpeed = 15.0f;
    static constexpr int kFootstepCount = 5;

    bool pressedMobileJump = false;   // the on-screen jump latched a climb at a wall
    bool canClimbWalls = false;       // inside a "FoxWall" trigger
    bool foxKicked = false;           // set by the demon; never cleared
    std::vector<AudioClip> footstepSounds =
        std::vector<AudioClip>(kFootstepCount);  // scene-set footstep clips
    Ref<AudioSource> audioSource;     // the own object's; plays the footsteps
    Ref<AudioSource> foxJumpSound;    // scene-set
    Ref<AudioSource> climbWallSound;  // scene-set

    static void Describe(TypeInfo<FoxController>& t);

    void OnCreate() override;
    void OnPhysicsStep() override;
    void OnContactBegin(const Collision& other) override;
    void OnContactContinue(const Collision& other) override;
    void OnTriggerStay(const Collision& other) override;
    void OnTriggerLeave(const Collision& other) override;

    // The fox canvas's buttons.
    void ReleasedFoxMoveButton() { ReleasedMoveButton(); }
    void PressedJump();
    // The fox's animation events.
    void PlayRandomFootstepSound();
    void PlayJumpSound();

    void DesktopJump();
    void ClimbWall();
    void JumpStarted() { foxJumpSound->Play(); }

private:
    bool JumpHeld() const;

    bool jumpHeldFromClimb_ = false;  // the jump has been held since the fox climbed on it
};

}  // namespace lumivar
