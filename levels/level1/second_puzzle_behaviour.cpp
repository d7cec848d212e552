/*
 * Runs the encounter in two parts: the entry handler does what happens at once, and
 * DelayGirlReaction does the rest after its waits. They share `girlRanAway`, which the sequence
 * sets and the handler checks.
 */
#include "levels/level1/second_puzzle_behaviour.h"

#include "platform/animation/animation_controller.h"
#include "platform/animation/animation_player.h"
#include "shell/tagged_lookup.h"

namespace lumivar {

void SecondPuzzleBehaviour::Describe(TypeInfo<SecondPuzzleBehaviour>& t) {
    t.Field("girlCharacter", &SecondPuzzleBehaviour::girlCharacter);
    t.Field("boar", &SecondPuzzleBehaviour::boar);
    t.Field("girlRanAway", &SecondPuzzleBehaviour::girlRanAway);
}

void SecondPuzzleBehaviour::OnTriggerEnter(const Collision& other) {
    if (!other.CompareTag("Player") || girlRanAway) return;
    StartSequence("DelayGirlReaction", DelayGirlReaction());
    boar->SetActive(true);
    FindTagged<AnimationPlayer>(GetGame(), "MainCamera")->Play("Puzzle2IncreaseFOV");
}

Sequence SecondPuzzleBehaviour::DelayGirlReaction() {
    co_await WaitSeconds{kGirlReactionSeconds};

    AnimationController* girl = girlCharacter->GetComponent<AnimationController>();
    // Throws before `girlRanAway` is set, so a failed reaction does not count as done. The same
    // holds for the check on this object's own controller.
    if (girl == nullptr) throw MissingReference("the girl has no animation controller");
    girl->SetTrigger("StandUp");
    AnimationController* own = GetComponent<AnimationController>();
    if (own == nullptr) throw MissingReference("the encounter has no animation controller");
    own->SetTrigger("MoveGirl");
    girlRanAway = true;

    // Counted from the girl's reaction, so the view narrows 0.5 + 1.5 = 2.0 s after the entry.
    co_await WaitSeconds{kNarrowAfterSeconds};
    FindTagged<AnimationPlayer>(GetGame(), "MainCamera")->Play("Puzzle2DecreaseFOV");
}

}  // namespace lumivar
