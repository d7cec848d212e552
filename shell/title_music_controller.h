#pragma once

#include "platform/audio/audio_source.h"
#include "platform/core/game.h"

namespace lumivar {

// The game's one fade routine. It holds no state: each fade is a timed
// sequence that the caller starts on a behaviour of its own, so the fade
// belongs to the caller and ends with it.
class TitleMusicController : public Behaviour {
public:
    // Moves the source's volume linearly from the volume it has at the first
    // step to `targetVolume` over `duration` seconds of scaled time, one
    // write per frame, the first already advanced by that frame's delta and
    // the last exactly the target. Neither starts nor stops the source.
    static Sequence StartFade(Ref<AudioSource> audioSource, float duration, float targetVolume);
};

}  // namespace lumivar
