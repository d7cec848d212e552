#pragma once

#include "platform/animation/animation_player.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game.h"
#include "shell/time_scale_hold.h"

namespace lumivar {

class CameraFollow;
class DeathManager;

// A branch that gives way under the character: the game runs at half speed,
// a ragdoll posed like him falls in his place, the camera sticks to it, and
// normal speed returns three seconds of scaled time later. Nothing reloads.
// The slow motion is held (time_scale_hold.h): the pause keeps its 0, and a
// reload mid-fall leaves the game at normal speed.
class BranchBreakTrigger : public Behaviour {
public:
    static constexpr float kSlowMotion = 0.5f;

    Ref<AnimationPlayer> branchAnimation;  // the branch breaking
    Ref<DeathManager> deathManager;        // gives the character, his body and his parts
    Ref<CameraFollow> cameraFollow;        // the main camera's follow
    Ref<SceneObject> ragdollFinal;         // template of the falling ragdoll
    Ref<AudioSource> fallSound;
    bool triggered = false;                // the branch has broken

    static void Describe(TypeInfo<BranchBreakTrigger>& t);

    void OnTriggerEnter(const Collision& other) override;
    void OnDisable() override;

    // Animation events; each can replay its part on its own.
    void BreakBranch();
    void StartFreeFall();

    void SpawnPlayerRagdoll();
    void SnapCameraToRagdoll(SceneObject& rg);

    // "TimeDelay": 1 s scaled, the camera sticks; 2 s scaled, normal speed.
    Sequence TimeDelay();

private:
    TimeScaleHold slowMotion_;
};

}  // namespace lumivar
