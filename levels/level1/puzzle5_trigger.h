#pragma once

#include "platform/animation/animation_player.h"
#include "platform/core/game.h"

namespace lumivar {

// Starts the chain-lock puzzle's animation the first time the character
// enters.
class Puzzle5Trigger : public Behaviour {
public:
    Ref<AnimationPlayer> puzzle5Animation;  // scene-set; its default clip plays
    bool triggered = false;                 // the animation has started

    static void Describe(TypeInfo<Puzzle5Trigger>& t);

    void OnTriggerEnter(const Collision& other) override;
};

}  // namespace lumivar
