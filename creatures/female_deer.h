#pragma once

#include "platform/audio/audio_source.h"
#include "platform/core/game.h"

namespace lumivar {

// The doe of the first puzzle: the first time the character touches her
// trigger she knocks him down, by firing "DeerHit" on his own animation.
class FemaleDeer : public Behaviour {
public:
    Ref<AudioSource> playerHitSound;  // scene-set
    bool deerHitPlayer = false;       // she has struck

    static void Describe(TypeInfo<FemaleDeer>& t);

    void OnTriggerEnter(const Collision& other) override;
};

}  // namespace lumivar
