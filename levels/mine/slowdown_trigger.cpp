/*
 * Slows the game when lava enters and restores it after a wait, with both steps going through the
 * one slowMotion_ hold.
 */
#include "levels/mine/slowdown_trigger.h"

namespace lumivar {

void SlowdownTrigger::Describe(TypeInfo<SlowdownTrigger>& t) { t.Field("hellEntrance", &SlowdownTrigger::hellEntrance); }

void SlowdownTrigger::OnFirstFrame() {
    if (AudioSource* own = GetComponent<AudioSource>()) hellBreakSound = own->SelfRef<AudioSource>();
}

void SlowdownTrigger::OnTriggerEnter(const Collision& other) {
    if (!other.CompareTag("Lava")) return;
    slowMotion_.Begin(GetGame(), kSlowMotion);
    hellBreakSound->Play();
    StartSequence("SlowDownTime", SlowDownTime());
}

void SlowdownTrigger::OnDisable() { slowMotion_.Abandon(GetGame()); }

Sequence SlowdownTrigger::SlowDownTime() {
    hellEntrance->Play();
    // Real seconds, because a wait in game time would slow down too: 5 s at 0.05 speed would take
    // 100.
    co_await WaitRealSeconds{kRealSeconds};
    slowMotion_.End(GetGame());
}

}  // namespace lumivar
