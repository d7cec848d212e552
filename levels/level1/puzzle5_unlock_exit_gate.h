#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/core/game.h"
#include "player/player_interaction_manager.h"

namespace lumivar {

// The village's exit gate, held by a chain lock. Reached with the pliers,
// the character stops and his "BreakLock" animation cuts the lock; the
// pliers are used up at once, so the gate reacts once per pair. Without
// them nothing happens. It also plays the gates' closing sound.
class Puzzle5UnlockExitGate : public Behaviour {
public:
    Ref<PlayerInteractionManager> playerInteractionManager;  // scene-set; its playerHasPliers
    Ref<SceneObject> player;                                  // scene-set; the character
    AudioClip gatesCloseSound;                                // scene-set; played on the own audio source

    static void Describe(TypeInfo<Puzzle5UnlockExitGate>& t);

    void OnTriggerEnter(const Collision& other) override;

    // The exit gates' closing animation.
    void CloseGates();
};

}  // namespace lumivar
