#pragma once

#include "platform/audio/audio_source.h"
#include "platform/core/game.h"

namespace lumivar {

// The Level 2 miner: his animation switches on his flashlight with its sound.
class MinerBehaviour : public Behaviour {
public:
    Ref<AudioSource> flashlightSound;   // the click
    Ref<AudioSource> luminiscentSound;  // the glow's hum

    static void Describe(TypeInfo<MinerBehaviour>& t);

    // Animation event of the miner's animation.
    void PlayFlashlightSound();
};

}  // namespace lumivar
