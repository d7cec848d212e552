#pragma once

#include "platform/audio/audio_source.h"
#include "platform/core/game.h"

namespace lumivar {

// Ends the flash of the torch pick-up on the carried torch: a tenth of a
// second after it first shows, the fire's sound starts and the flash hides.
class TorchPickUpEffectResolver : public Behaviour {
public:
    static constexpr double kFlashSeconds = 0.1;

    Ref<AudioSource> fireAudio;  // scene-set; the burning torch's sound, enabled when the flash ends

    static void Describe(TypeInfo<TorchPickUpEffectResolver>& t);

    void OnFirstFrame() override;
    Sequence DisableTorch();
};

}  // namespace lumivar
