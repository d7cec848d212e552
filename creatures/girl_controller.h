#pragma once

#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "player/walking_core.h"

namespace lumivar {

// Moves the girl the player controls in Level 4: walks and jumps as the
// walking core does, like the human character but slower and without his
// wall handling. She is drawn at 0.4 of her size: while a control is held
// every physics step and every frame end with her scale at 0.4, facing the
// way she walks. Starting her records Level 4 as reached.
//
// The body, animator and footstep source are taken on creation, so contacts
// and presses that arrive while she is disabled still find them.
class GirlController : public Behaviour, public WalkingCore<GirlController> {
public:
    static constexpr float kWalkSpeed = 10.0f;
    static constexpr float kDrawnScale = 0.4f;
    static constexpr int kLevel4Checkpoint = 22;
    static constexpr int kFootstepCount = 5;
    static constexpr WalkRules kWalkRules{.walkSpeed = kWalkSpeed,
                                          .facing = FacingAxis::X,
                                          .jumpSpeed = 3500.0f,
                                          .sideJumpTrigger = "JumpSide",
                                          .upJumpTrigger = "JumpUpwards",
                                          .jumpsOnlyWhenEnabled = false,
                                          .wallsStopTheWalk = false};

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
    void PressedJump();
    void DesktopJump();
    // The girl's animation events.
    void PlayRandomFootstepSound();
    void PlayJumpSound();

    void JumpStarted() { jumpSound->Play(); }

private:
    void KeepDrawnScale();
};

}  // namespace lumivar
