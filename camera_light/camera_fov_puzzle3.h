#pragma once

#include "platform/animation/animation_controller.h"
#include "platform/animation/animation_player.h"
#include "platform/core/game.h"

namespace lumivar {

// The miner's scene in Level 2: the character's first entry widens the
// camera's view, and two seconds later the miner's torch animation starts.
class CameraFOVPuzzle3 : public Behaviour {
public:
    Ref<AnimationPlayer> cameraAnimation;    // the main camera's clips
    Ref<AnimationController> minerAnimator;  // the miner's, off until the cue
    bool triggered = false;                  // the cue has played

    static void Describe(TypeInfo<CameraFOVPuzzle3>& t);

    void OnTriggerEnter(const Collision& other) override;

    // "ActivateTorch": 2 s, then the miner's animation is enabled.
    Sequence ActivateTorch();
};

}  // namespace lumivar
