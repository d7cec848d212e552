#pragma once

#include "platform/core/game.h"

namespace lumivar {

// On the hayseed: his animation ends his digging sound.
class HayseedSoundManager : public Behaviour {
public:
    static void Describe(TypeInfo<HayseedSoundManager>& t);

    // An animation event: stops the own audio source.
    void StopPlayingDiggingSound();
};

}  // namespace lumivar
