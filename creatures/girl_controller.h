#pragma once

#include <vector>

#include "platform/animation/animation_controller.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game.h"
#include "platform/physics/rigid_body.h"

namespace lumivar {

// Moves the girl the player controls in Level 4: walks left or right while a
// control is held and jumps with an upward impulse, like the human
// character but slower and without his wall handling. She is drawn at 0.4
// of her size: while a control is held every physics step and every frame
// end with her scale at 0.4, facing the way she walks. Starting her records
// Level 4 as reached.
//
// The body, animator and footstep source are taken on creation, so contacts
// and presses that arrive while she is disabled still find them.
class GirlController : public Behaviour {
public:
    static constexpr float kWalkSpeed = 10.0f;
    static constexpr float kDrawnScale = 0.4f;
    static constexpr float kJumpPause = 1.0f;  // seconds of game time between two jumps
    static constexpr int kLevel4Checkpoint = 22;
    static constexpr int kFootstepCount = 5;

    Ref<RigidBody> rb2d;                     // the own object's
    Ref<AnimationController> playerAnimator; // the own object's
    bool movingRight = false;                // the right control is held; cleared before the first frame
    bool movingLeft = false;                 // the left control is held; cleared before the first frame
    bool canJump = false;                    // set whenever a contact begins; cleared when a jump starts
    bool isJumping = false;                  // a sideways jump is under way, until a contact continues
    float jumpDelay = 0.0f;                  // a jump may start only when game time is strictly greater
    float jumpSpeed = 3500.0f;               // the upward jump impulse
    std::vector<AudioClip> footstepSounds =
        std::vector<AudioClip>(kFootstepCount);  // scene-set footstep clips
    Ref<AudioSource> audioSource;            // the own object's; plays the footsteps
    Ref<AudioSource> jumpSound;              // scene-set

    static void Describe(TypeInfo<GirlController>& t);

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnPhysicsStep() override;
    void OnLateFrame() override;
    void OnContactBegin(const Collision& other) override;
    void OnContactContinue(const Collision& other) override;

    // The Level 4 canvas's buttons.
    void PressedMoveLeft();
    void PressedMoveRight();
    void ReleasedMoveButton();
    void PressedJump();
    void DesktopJump();
    // The girl's animation events.
    void PlayRandomFootstepSound();
    void PlayJumpSound();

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
    void KeepDrawnScale();
};

}  // namespace lumivar
