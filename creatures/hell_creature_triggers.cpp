/*
 * Three triggers built on one shared rise. Rises decides whether an entry counts, StartRise turns
 * the animator on, plays the sound and starts the timed switch-off, and each handler then adds its
 * own effect and sets its flag.
 */
#include "creatures/hell_creature_triggers.h"

namespace lumivar {

namespace {

constexpr double kRiseSeconds = 4.0;

// "DisableAnimator": the rise plays while the animator is on.
Sequence DisableAnimator(Ref<AnimationController> hellCreatureAnimator) {
    // The Ref is a by-value parameter, so the sequence keeps its own copy through the wait; a
    // reference parameter could outlive what it refers to.
    co_await WaitSeconds{kRiseSeconds};
    hellCreatureAnimator->SetEnabled(false);
}

// Whether `other` may start the rise: the fox, the first time.
bool Rises(const Collision& other, bool triggered) { return other.CompareTag("Fox") && !triggered; }

void StartRise(Behaviour& trigger, const Ref<AnimationController>& hellCreatureAnimator,
               const Ref<AudioSource>& risingSound) {
    hellCreatureAnimator->SetEnabled(true);
    risingSound->Play();
    trigger.StartSequence("DisableAnimator", DisableAnimator(hellCreatureAnimator));
}

// A template because the classes have no common base: it fits a type that has these three members
// under the same names.
template <typename T>
void DescribeRise(TypeInfo<T>& t) {
    t.Field("hellCreatureAnimator", &T::hellCreatureAnimator);
    t.Field("risingSound", &T::risingSound);
    t.Field("triggered", &T::triggered);
}

}  // namespace

void HellCreatureTrigger::Describe(TypeInfo<HellCreatureTrigger>& t) { DescribeRise(t); }

void HellCreatureTrigger::OnTriggerEnter(const Collision& other) {
    if (!Rises(other, triggered)) return;
    StartRise(*this, hellCreatureAnimator, risingSound);
    triggered = true;
}

void FirstHellCreatureTrigger::Describe(TypeInfo<FirstHellCreatureTrigger>& t) {
    DescribeRise(t);
    t.Field("secondCreatureTrigger", &FirstHellCreatureTrigger::secondCreatureTrigger);
}

void FirstHellCreatureTrigger::OnTriggerEnter(const Collision& other) {
    if (!Rises(other, triggered)) return;
    StartRise(*this, hellCreatureAnimator, risingSound);
    // Happens as the rise starts, not when it ends: the four-second wait runs in its own sequence.
    secondCreatureTrigger->SetActive(true);
    triggered = true;
}

void SecondHellCreatureTrigger::Describe(TypeInfo<SecondHellCreatureTrigger>& t) {
    DescribeRise(t);
    t.Field("demon", &SecondHellCreatureTrigger::demon);
}

void SecondHellCreatureTrigger::OnTriggerEnter(const Collision& other) {
    if (!Rises(other, triggered)) return;
    StartRise(*this, hellCreatureAnimator, risingSound);
    demon->SetActive(true);
    triggered = true;
}

}  // namespace lumivar
