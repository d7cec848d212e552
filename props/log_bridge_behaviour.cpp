/*
 * An entry tagged "Wagon" starts the collapse, takes the wagon out of the player's control and
 * begins the smoke and the first sound. A single sequence then plays the later sounds and swaps
 * the canvases. Its timing is fixed and does not look at where the wagon really is.
 */
#include "props/log_bridge_behaviour.h"

#include "platform/animation/animation_controller.h"
#include "props/wagon_controller.h"

namespace lumivar {

void LogBridgeBehaviour::Describe(TypeInfo<LogBridgeBehaviour>& t) {
    t.Field("wagonCanvas", &LogBridgeBehaviour::wagonCanvas);
    t.Field("playerCanvas", &LogBridgeBehaviour::playerCanvas);
    t.Field("wagonController", &LogBridgeBehaviour::wagonController);
    t.Field("wagonSmoke", &LogBridgeBehaviour::wagonSmoke);
    t.Field("woodBreak", &LogBridgeBehaviour::woodBreak);
    t.Field("wagonSlide", &LogBridgeBehaviour::wagonSlide);
    t.Field("wagonImpact", &LogBridgeBehaviour::wagonImpact);
    t.Field("wagonSlideFromCliff", &LogBridgeBehaviour::wagonSlideFromCliff);
    t.Field("wagonFall", &LogBridgeBehaviour::wagonFall);
    t.Field("playerFall", &LogBridgeBehaviour::playerFall);
}

void LogBridgeBehaviour::OnTriggerEnter(const Collision& other) {
    if (!other.CompareTag("Wagon")) return;

    // The animation is optional: without a controller the stop, the smoke and the sounds still
    // follow.
    if (AnimationController* collapse = GetComponent<AnimationController>()) collapse->SetEnabled(true);
    wagonController->canMove = false;
    wagonController->StopMovement();

    wagonSmoke->Play();
    StartSequence("StopWagonSmoke", StopWagonSmoke());
    woodBreak->Play();
}

Sequence LogBridgeBehaviour::StopWagonSmoke() {
    // Each wait counts from the one before, so a change here shifts everything after it: 1.0
    // instead of 0.8 would move the swap from 4.5 s to 4.7 s.
    co_await WaitSeconds{0.8};
    wagonSlide->Play();
    wagonImpact->Play();
    co_await WaitSeconds{1.5};
    wagonSlideFromCliff->Play();
    co_await WaitSeconds{1.2};
    wagonFall->Play();
    co_await WaitSeconds{1.0};
    playerFall->Play();
    // The smoke has been running since the entry, through all four waits.
    wagonSmoke->Stop();
    playerCanvas->SetActive(true);
    wagonCanvas->SetActive(false);
}

}  // namespace lumivar
