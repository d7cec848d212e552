#pragma once

#include "platform/animation/animation_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game.h"
#include "player/player_interaction_manager.h"

namespace lumivar {

// The lift of Puzzle 7: runs once, when the character enters with the
// generator installed. An entry before that does nothing, and the lift
// waits for the next entry.
class Puzzle7LiftTrigger : public Behaviour {
public:
    static constexpr float kLiftSoundSeconds = 2.5f;

    Ref<AnimationController> puzzle7Animator;          // scene-set; "Lift"
    Ref<PlayerInteractionManager> playerInteraction;   // scene-set; its playerInstalledGenerator
    Ref<AudioSource> elevatorSound;                    // scene-set; 2.5 s of it

    static void Describe(TypeInfo<Puzzle7LiftTrigger>& t);

    void OnTriggerEnter(const Collision& other) override;

    Sequence StopSound();

private:
    bool triggered_ = false;  // the lift has started
};

}  // namespace lumivar
