#pragma once

#include "platform/animation/animation_player.h"
#include "platform/core/game.h"
#include "props/rolling_stone.h"

namespace lumivar {

// Releases the rolling stone down the slope the first time the character
// walks into its trigger, and widens the camera for it.
class Puzzle5BehaviourLevel3 : public Behaviour {
public:
    Ref<RollingStone> rollingStone;      // scene-set; released on the first entry
    Ref<AnimationPlayer> cameraAnimation;  // scene-set; the main camera's, "Puzzle 5 Increase FOV"
    bool triggered = false;              // the stone has been released

    static void Describe(TypeInfo<Puzzle5BehaviourLevel3>& t);

    void OnTriggerEnter(const Collision& other) override;
};

}  // namespace lumivar
