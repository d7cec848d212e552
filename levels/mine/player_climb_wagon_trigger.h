#pragma once

#include "platform/audio/audio_source.h"
#include "platform/core/game.h"

namespace lumivar {

class MusicManager;

// The mine wagon at the end of Level 1: the character's touch makes him
// climb in (his control off, his body held still), the wagon's sounds play
// one after another, and the music changes from Level 1's tracks to the
// Level 2 loop. Its collider switches off, so the touch happens once.
class PlayerClimbWagonTrigger : public Behaviour {
public:
    static constexpr float kMusicFadeSeconds = 3.0f;
    static constexpr float kLoopVolume = 0.5f;

    Ref<AudioSource> wagonSound;        // scene-set
    Ref<AudioSource> playerWagonTouch;  // scene-set; at the touch
    Ref<AudioSource> wagon1;            // scene-set; 1 s after the touch
    Ref<AudioSource> wagon2;            // scene-set; 2 s after

    static void Describe(TypeInfo<PlayerClimbWagonTrigger>& t);

    void OnFirstFrame() override;
    void OnContactBegin(const Collision& other) override;

    Sequence PlayWagonSound();

private:
    Ref<MusicManager> musicManager_;  // found by the tag "MusicManager" before the first frame
    Ref<AudioSource> lvl2loop_;       // its music slot 5
};

}  // namespace lumivar
