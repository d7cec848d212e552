/*
 * Runs the demon right on each physics step until something tagged "Fox" enters its trigger, then
 * plays the strike out as a timed sequence. The reachedFox flag joins the two halves: it ends the
 * run's velocity writes and turns later entries away. The trigger handler stores the checkpoint
 * value itself and hands the rest to DisableControlsAndTransition, which works on the music
 * sources fetched in OnFirstFrame.
 */
#include "creatures/demon_controller.h"

#include "levels/level3_4/puzzle3_sword_behaviour.h"
#include "platform/system/system_module.h"
#include "shell/save_keys.h"
#include "shell/tagged_lookup.h"
#include "shell/title_music_controller.h"

namespace lumivar {

namespace {
constexpr float kMusicFadeSeconds = 0.5f;
constexpr int kStruckFoxKey = 2;  // "Level 3 Checkpoint": resume at the convoy
}  // namespace

void DemonController::Describe(TypeInfo<DemonController>& t) {
    t.Field("foxAnimator", &DemonController::foxAnimator);
    t.Field("foxController", &DemonController::foxController);
    t.Field("transitionCanvas", &DemonController::transitionCanvas);
    t.Field("fox", &DemonController::fox);
    t.Field("puzzle3Script", &DemonController::puzzle3Script);
    t.Field("reachedFox", &DemonController::reachedFox);
    t.Field("hitFoxSound", &DemonController::hitFoxSound);
}

// Its own parts are taken on creation: the second trigger activates the demon
// inside a physics step, and a fox already in its reach enters before the
// demon's first frame.
void DemonController::OnCreate() {
    if (RigidBody* body = GetComponent<RigidBody>()) rb2d = body->SelfRef<RigidBody>();
    if (AnimationController* animator = GetComponent<AnimationController>())
        demonAnimator = animator->SelfRef<AnimationController>();
}

void DemonController::OnFirstFrame() {
    musicManager = FindTagged<MusicManager>(GetGame(), "MusicManager");
    sequence3 = musicManager->Slot(kSequence3Slot);
    sequence2 = musicManager->Slot(kSequence2Slot);
}

void DemonController::OnPhysicsStep() {
    // Written anew each step, so drag cannot slow the run, and the zero keeps gravity from
    // building up a fall.
    if (!reachedFox) rb2d->SetVelocity(Vec2(kRunSpeed, 0.0f));
}

void DemonController::OnTriggerEnter(const Collision& other) {
    if (!other.CompareTag("Fox") || reachedFox) return;
    reachedFox = true;
    // A kinematic body keeps its velocity for ever; the demon stands where it struck.
    if (rb2d->IsKinematic()) rb2d->SetVelocity(Vec2(0.0f));

    demonAnimator->SetTrigger("Hit");
    // Stored before the sequence starts, so the value does not depend on the transition running to
    // its end.
    System(GetGame()).Preferences().SetInt(save_keys::kLevel3Checkpoint, kStruckFoxKey);
    StartSequence("DisableControlsAndTransition", DisableControlsAndTransition());
}

Sequence DemonController::DisableControlsAndTransition() {
    sequence3->Play();
    // The fades are started, not awaited: the kick comes 0.2 s in and does not wait out their 0.5
    // s.
    StartSequence("FadeInSequence3", TitleMusicController::StartFade(sequence3, kMusicFadeSeconds, 1.0f));
    StartSequence("FadeOutSequence2", TitleMusicController::StartFade(sequence2, kMusicFadeSeconds, 0.0f));
    StartSequence("FadeOutSequence1",
                  TitleMusicController::StartFade(musicManager->Slot(kSequence1Slot), kMusicFadeSeconds, 0.0f));
    sequence2->Object().SetActive(false);
    co_await WaitSeconds{0.2};

    foxAnimator->SetTrigger("Jump");
    // FoxController reads this flag in its physics step and sets the fling's velocity from it; the
    // wait below gives the flight 0.3 s before the fox is hidden.
    foxController->foxKicked = true;
    hitFoxSound->Play();
    co_await WaitSeconds{0.3};

    transitionCanvas->SetActive(true);
    fox->SetActive(false);
    puzzle3Script->RelocatePlayer();
    puzzle3Script->DisableUIPanel();
    puzzle3Script->AttachCameraToPlayer();
}

}  // namespace lumivar
