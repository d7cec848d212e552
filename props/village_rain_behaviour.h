#pragma once

#include "platform/audio/audio_source.h"
#include "platform/core/game.h"

namespace lumivar {

// The village rain, driven step by step by the village's animation: thunder,
// then the rain effects and their sound, then the ground turns "Rainy" (the
// footsteps and the flying pliers react to that tag).
class VillageRainBehaviour : public Behaviour {
public:
    Ref<AudioSource> thunderAudio;  // scene-set
    Ref<SceneObject> rain1;         // scene-set; the rain effects, shown by StartRaining
    Ref<SceneObject> rain2;
    Ref<SceneObject> ground;        // scene-set; tagged "Rainy" by SetNewFootstepSound

    static void Describe(TypeInfo<VillageRainBehaviour>& t);

    void OnFirstFrame() override;

    // Animation events.
    void PlayThunderSound();
    void StartRaining();
    void SetNewFootstepSound();

private:
    Ref<AudioSource> audioSource_;  // the own one, taken before the first frame: the rain's sound
};

}  // namespace lumivar
