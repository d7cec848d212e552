#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game.h"

namespace lumivar {

// The character's landing and stand-up sounds in the first puzzle, called
// by his animation's events there.
class Puzzle1PlayerSounds : public Behaviour {
public:
    AudioClip landGrassSound;          // scene-set
    AudioClip firstStandUpSound;       // scene-set
    AudioClip secondStandUpSound;      // scene-set; unused: the second stand-up is silent
    AudioClip thirdStandUpSound;       // scene-set
    Ref<AudioSource> playerAudioSource;  // the character's own, fetched before the first frame

    static void Describe(TypeInfo<Puzzle1PlayerSounds>& t);

    void OnFirstFrame() override;

    void Puzzle1LandSound();
    void Puzzle1StandUpSoundOne();
    // Called like its sisters by the stand-up clip; it plays nothing, so
    // the three steps of standing up sound as two.
    void Puzzle1StandUpSoundTwo();
    void Puzzle1StandUpSoundThree();

private:
    void PlayOnCharacter(const AudioClip& clip);
};

}  // namespace lumivar
