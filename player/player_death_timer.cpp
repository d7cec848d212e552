/*
 * Counts down while the character is out of the light and reports his death when the time runs
 * out. The trigger callbacks start, stop and refill the counter; the physics step spends it.
 */
#include "player/player_death_timer.h"

#include "player/death_manager.h"
#include "player/player_detect_lava_behaviour.h"

namespace lumivar {

void PlayerDeathTimer::Describe(TypeInfo<PlayerDeathTimer>& t) {
    t.Field("lavaBehaviour", &PlayerDeathTimer::lavaBehaviour);
    t.Field("deathManager", &PlayerDeathTimer::deathManager);
    t.Field("Level2UIAnimator", &PlayerDeathTimer::Level2UIAnimator);
    t.Field("deathCounter", &PlayerDeathTimer::deathCounter);
    t.Field("startTimer", &PlayerDeathTimer::startTimer);
}

void PlayerDeathTimer::OnPhysicsStep() {
    if (!startTimer) return;
    deathCounter -= GetGame().GetTime().FixedDeltaTime();
    if (deathCounter >= 0.0f) return;

    // Cleared before the death is reported, so later steps return early and do not report it
    // again.
    startTimer = false;
    Level2UIAnimator->SetEnabled(true);
    deathManager->OnDeath();
    GetGame().Log().Write("Yeah Baby!");
}

void PlayerDeathTimer::OnTriggerStay(const Collision& other) {
    if (!other.CompareTag("Light")) return;
    // With overlapping lights, leaving one starts the counter, but staying in the other stops and
    // refills it.
    startTimer = false;
    deathCounter = kSecondsInTheDark;
}

void PlayerDeathTimer::OnTriggerLeave(const Collision& other) {
    if (other.CompareTag("Light") && !lavaBehaviour->ignited) startTimer = true;
}

}  // namespace lumivar
