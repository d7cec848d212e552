#pragma once

#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game.h"

namespace lumivar {

// The boar's running footfalls, called by its running animation.
class BoarFootstepsManager : public Behaviour {
public:
    static constexpr size_t kGrassSoundSlots = 5;

    Ref<AudioSource> boarAudioSource;  // the object's own, fetched before the first frame
    std::vector<AudioClip> runSoundsGrass =
        std::vector<AudioClip>(kGrassSoundSlots);  // scene-set; one picked at random per footfall

    static void Describe(TypeInfo<BoarFootstepsManager>& t);

    void OnFirstFrame() override;

    // Animation event: a random entry of runSoundsGrass, from its start. An
    // empty list plays nothing.
    void PlayRunFootstepSound();
};

}  // namespace lumivar
