/*
 * Keeps the bat count on which the church puzzle turns and moves the camera's view at its two
 * ends. Entry by the character widens the view, and AddBatOnCross, called once per bat, narrows it
 * when the count is reached. The cross trigger reads the same count to decide what a touch does.
 */
#include "levels/level1/puzzle3_behaviour.h"

#include "levels/level1/puzzle3_cross_trigger.h"
#include "platform/animation/animation_player.h"
#include "platform/audio/audio_source.h"
#include "shell/tagged_lookup.h"

namespace lumivar {

void Puzzle3Behaviour::Describe(TypeInfo<Puzzle3Behaviour>& t) {
    t.Field("batsOnCrossCount", &Puzzle3Behaviour::batsOnCrossCount);
    t.Field("churchFire", &Puzzle3Behaviour::churchFire);
    t.Field("fovIncreased", &Puzzle3Behaviour::fovIncreased);
    t.Field("puzzle3Animator", &Puzzle3Behaviour::puzzle3Animator);
    t.Operation("SetAnimatorTrigger", &Puzzle3Behaviour::SetAnimatorTrigger);
    t.Operation("AddBatOnCross", &Puzzle3Behaviour::AddBatOnCross);
}

// Fetched on creation: a bat trigger may count before this behaviour's
// first frame (a character standing in both at the start).
void Puzzle3Behaviour::OnCreate() {
    if (AnimationController* animator = GetComponent<AnimationController>())
        puzzle3Animator = animator->SelfRef<AnimationController>();
}

// The flag stops a second widening by this instance; the game-wide checkpoint also stops it for a
// fresh instance once the puzzle is completed.
void Puzzle3Behaviour::OnTriggerEnter(const Collision& other) {
    if (!other.CompareTag("Player") || fovIncreased) return;
    if (Puzzle3CrossTrigger::checkpointReached(GetGame())) return;
    FindTagged<AnimationPlayer>(GetGame(), "MainCamera")->Play("Puzzle3IncreaseFOV");
    fovIncreased = true;
}

void Puzzle3Behaviour::SetAnimatorTrigger(const std::string& trigger) { puzzle3Animator->SetTrigger(trigger); }

// Testing for equality makes the finale run once: the step from 3 to 4 passes, while a fifth bat
// makes 5 and returns early.
void Puzzle3Behaviour::AddBatOnCross() {
    ++batsOnCrossCount;
    if (batsOnCrossCount != kBatsToSolve) return;
    churchFire->Stop();
    AudioSource* sound = GetComponent<AudioSource>();
    if (sound == nullptr) throw MissingReference("the puzzle has no audio source");
    sound->Play();
    FindTagged<AnimationPlayer>(GetGame(), "MainCamera")->Play("Puzzle3DecreaseFOV");
}

}  // namespace lumivar
