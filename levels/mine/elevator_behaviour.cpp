/*
 * Runs the lift's single ride from two flags: generatorActive permits it and triggered marks it as
 * used. Entry plays the clip and hands sounds and saving to PlayLiftSounds, while StandAtTop sets
 * both flags to skip the ride.
 */
#include "levels/mine/elevator_behaviour.h"

#include "platform/system/system_module.h"
#include "shell/checkpoint_record.h"
#include "shell/save_keys.h"

namespace lumivar {

void ElevatorBehaviour::Describe(TypeInfo<ElevatorBehaviour>& t) {
    t.Field("generatorActive", &ElevatorBehaviour::generatorActive);
    t.Field("start", &ElevatorBehaviour::start);
    t.Field("loop", &ElevatorBehaviour::loop);
    t.Field("end", &ElevatorBehaviour::end);
}

void ElevatorBehaviour::OnFirstFrame() {
    if (AnimationPlayer* own = GetComponent<AnimationPlayer>()) elevatorAnimation = own->SelfRef<AnimationPlayer>();
}

void ElevatorBehaviour::OnTriggerEnter(const Collision& other) {
    if (!other.CompareTag("Player") || !generatorActive || triggered) return;
    triggered = true;
    elevatorAnimation->Play();
    start->Play();
    StartSequence("PlayLiftSounds", PlayLiftSounds());
}

void ElevatorBehaviour::StandAtTop() {
    generatorActive = true;
    // This is what blocks a second ride, since power alone would let the next entry start one.
    triggered = true;
    // Called on creation, before the first frame takes the ride into elevatorAnimation.
    if (AnimationPlayer* ride = GetComponent<AnimationPlayer>()) ride->ApplyLastPose();
}

Sequence ElevatorBehaviour::PlayLiftSounds() {
    co_await WaitSeconds{2.0};
    loop->Play();
    co_await WaitSeconds{5.0};
    // Reached 2 + 5 = 7 s after entry, so leaving the scene sooner records nothing.
    RecordReachedCheckpoint(GetGame(), kTopCheckpoint);
    System(GetGame()).Preferences().SetInt(save_keys::kLevel2Checkpoint, kTopLevelKey);
    loop->Stop();
    end->Play();
}

}  // namespace lumivar
