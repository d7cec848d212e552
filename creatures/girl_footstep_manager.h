#pragma once

#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game.h"

namespace lumivar {

// Plays the girl's running and walking steps on grass, from her animations'
// events. A girl without an audio source stays silent.
class GirlFootstepManager : public Behaviour {
public:
    static constexpr int kClipCount = 5;

    Ref<AudioSource> girlAudioSource;  // the own object's, taken before the first frame
    std::vector<AudioClip> runSoundsGrass =
        std::vector<AudioClip>(kClipCount);  // scene-set running steps
    std::vector<AudioClip> walkSoundsGrass =
        std::vector<AudioClip>(kClipCount);  // scene-set walking steps

    static void Describe(TypeInfo<GirlFootstepManager>& t);

    void OnFirstFrame() override;

    // Animation events.
    void PlayRunFootstepSound();
    void PlayWalkFootstepSound();

private:
    void PlayOneOf(const std::vector<AudioClip>& clips);
};

}  // namespace lumivar
