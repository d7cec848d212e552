/*
 * Starts the lock-cutting scene when the character arrives with the pliers. It disables his
 * controller and fires his animation, whose events on Puzzle5Player do the cutting.
 */
#include "levels/level1/puzzle5_unlock_exit_gate.h"

#include "platform/animation/animation_controller.h"
#include "platform/audio/audio_source.h"
#include "player/player_controller.h"
#include "shell/required_component.h"

namespace lumivar {

void Puzzle5UnlockExitGate::Describe(TypeInfo<Puzzle5UnlockExitGate>& t) {
    t.Field("playerInteractionManager", &Puzzle5UnlockExitGate::playerInteractionManager);
    t.Field("player", &Puzzle5UnlockExitGate::player);
    t.Custom("gatesCloseSound", &Puzzle5UnlockExitGate::gatesCloseSound, ParseAudioClip);
    t.Operation("CloseGates", &Puzzle5UnlockExitGate::CloseGates);
}

void Puzzle5UnlockExitGate::OnTriggerEnter(const Collision& other) {
    if (!other.CompareTag("Player") || !playerInteractionManager->playerHasPliers) return;

    RequiredComponent<PlayerController>(*player).SetEnabled(false);
    RequiredComponent<AnimationController>(*player).SetTrigger("BreakLock");
    // Clearing the flag makes a second entry during the animation return at the test above, so the
    // trigger is not fired twice.
    playerInteractionManager->playerHasPliers = false;
}

// The clip is set on each call, so it plays whatever the source held before.
void Puzzle5UnlockExitGate::CloseGates() {
    AudioSource& own = RequiredComponent<AudioSource>(Object());
    own.SetClip(gatesCloseSound);
    own.Play();
}

}  // namespace lumivar
