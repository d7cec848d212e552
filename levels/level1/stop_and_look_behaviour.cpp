/*
 * Stages a title moment from one trigger entry: the handler changes physics, animation, control
 * and camera in a single call, then leaves the two texts to a timed sequence.
 */
#include "levels/level1/stop_and_look_behaviour.h"

#include "camera_light/camera_follow.h"
#include "player/player_controller.h"

namespace lumivar {

void StopAndLookBehaviour::Describe(TypeInfo<StopAndLookBehaviour>& t) {
    t.Field("playerController", &StopAndLookBehaviour::playerController);
    t.Field("playerAnimator", &StopAndLookBehaviour::playerAnimator);
    t.Field("cameraFollow", &StopAndLookBehaviour::cameraFollow);
    t.Field("rubble", &StopAndLookBehaviour::rubble);
    t.Field("impactParticle", &StopAndLookBehaviour::impactParticle);
    t.Field("logoText", &StopAndLookBehaviour::logoText);
    t.Field("releaseDateText", &StopAndLookBehaviour::releaseDateText);
}

void StopAndLookBehaviour::OnTriggerEnter(const Collision& other) {
    if (!other.CompareTag("Player")) return;

    for (const Ref<RigidBody>& piece : rubble) piece->SetSimulated(true);
    impactParticle->SetActive(true);
    playerAnimator->SetTrigger("Look Up");
    // The animator keeps the last value it was given, so the speed is zeroed here as control is
    // taken away.
    playerAnimator->SetFloat("Speed", 0.0f);
    playerController->SetEnabled(false);
    // A larger smoothing time makes the camera lag more; nothing here restores the old value.
    cameraFollow->smoothTime = kSlowSmoothTime;
    StartSequence("EnableLogoText", EnableLogoText());
}

Sequence StopAndLookBehaviour::EnableLogoText() {
    co_await WaitSeconds{3.0};
    logoText->SetActive(true);
    // Counted from the logo, so the date appears 3 + 2 = 5 s after the entry.
    co_await WaitSeconds{2.0};
    releaseDateText->SetActive(true);
}

}  // namespace lumivar
