#pragma once

#include "platform/animation/animation_player.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game.h"

namespace lumivar {

// The powered lift at the end of the mine: once the second crystal has
// powered it, the character's next entry starts its one ride, and seven
// seconds later the level's last checkpoint is recorded. A scene loaded at
// that checkpoint finds it at the top (the loader calls StandAtTop).
class ElevatorBehaviour : public Behaviour {
public:
    static constexpr int kTopCheckpoint = 15;
    static constexpr int kTopLevelKey = 5;

    bool generatorActive = false;             // the lift has power; set by the second crystal
    Ref<AudioSource> start;                   // the lift starting
    Ref<AudioSource> loop;                    // the lift moving
    Ref<AudioSource> end;                     // the lift stopping
    bool triggered = false;                   // the ride has started
    Ref<AnimationPlayer> elevatorAnimation;   // own, taken before the first frame: the ride

    static void Describe(TypeInfo<ElevatorBehaviour>& t);

    void OnFirstFrame() override;
    void OnTriggerEnter(const Collision& other) override;

    // For a game resumed at the top: the ride is over, the lift stands where
    // it ended (its ride's last pose) and does not ride again.
    void StandAtTop();

    // "PlayLiftSounds": 2 s, the loop; 5 s, the checkpoint and the stop.
    Sequence PlayLiftSounds();
};

}  // namespace lumivar
